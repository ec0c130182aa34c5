// Typing into a 200 KB article in the HTML editor, shown and laid out: a keystroke into the
// editing control alone (the bare baseline), the same keystroke followed by the window's state
// update that follows every change, and the state update alone. Every keystroke types into the
// same article at the same place: the one before is undone outside the timing, so the article
// does not grow over the iterations. Offscreen; no server.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include "client/helpdesk/htmleditor/html_editor_window.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::client {
namespace {

// About 200 KB of article: sections of paragraphs with bold text and links, a list and a table.
QString Article() {
  QString html = "<html><head><title>Printers</title></head><body>";
  for (int section = 0; html.size() < 200 * 1024; ++section) {
    html += QString("<h2>Section %1</h2>").arg(section);
    for (int paragraph = 0; paragraph < 4; ++paragraph)
      html += "<p>When the printer on floor " + QString::number(section) +
              " reports <b>Toner low</b>, order a cartridge from the <a href=\"http://intranet/stock\">stock page</a>"
              " and replace it as the steps below say; keep the old one for recycling.</p>";
    html += "<ol><li>Open the front cover.</li><li>Pull the old cartridge out.</li><li>Slide the new one in.</li></ol>";
    html +=
        "<table border=\"1\"><tr><td>Model</td><td>Cartridge</td></tr><tr><td>4250</td><td>Q5942X</td></tr></table>";
  }
  return html + "</body></html>";
}

struct Editor {
  Editor() : settings(QString::fromStdString(folder.Path() + "client.ini")), access(settings, folder.Path(), "") {
    window.Edit(nullptr, Article(), 0);
    view = window.findChild<QTextEdit*>("txtHTML");
    window.resize(1024, 768);
    window.show();
    QTextCursor middle(view->document());
    middle.setPosition(view->document()->characterCount() / 2);
    middle.movePosition(QTextCursor::EndOfBlock);
    typed_at = middle.position();
    characters = view->document()->characterCount();
    Reset();
  }

  void Type() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
  }

  // The article as it was, the cursor where the typing goes, the window laid out and painted.
  void Reset() {
    while (view->document()->characterCount() > characters && view->document()->isUndoAvailable())
      view->document()->undo();
    QTextCursor cursor(view->document());
    cursor.setPosition(typed_at);
    view->setTextCursor(cursor);
    window.UpdateState();
    QApplication::processEvents();
  }

  // Times `step` once per iteration on the article as it was.
  template <class Step>
  void Run(benchmark::State& state, Step step) {
    for (auto _ : state) {
      step();
      state.PauseTiming();
      Reset();
      state.ResumeTiming();
    }
    if (view->document()->characterCount() != characters) state.SkipWithError("the article was not reset");
  }

  vex::testing::TempFolder folder;
  ClientSettings settings;
  ServerAccess access;
  HtmlEditorWindow window{access};
  QTextEdit* view = nullptr;
  int typed_at = 0;
  int characters = 0;
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

// The reset between iterations is untimed and slow: a fixed count keeps the run short.
constexpr int kIterations = 200;

void BM_Keystroke(benchmark::State& state) {
  Editor& editor = TheEditor();
  editor.Run(state, [&] { editor.Type(); });
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond)->Iterations(kIterations);

void BM_KeystrokeAndStateUpdate(benchmark::State& state) {
  Editor& editor = TheEditor();
  editor.Run(state, [&] {
    editor.Type();
    editor.window.UpdateState();
  });
}
BENCHMARK(BM_KeystrokeAndStateUpdate)->Unit(benchmark::kMicrosecond)->Iterations(kIterations);

void BM_StateUpdate(benchmark::State& state) {
  Editor& editor = TheEditor();
  editor.Run(state, [&] { editor.window.UpdateState(); });
}
BENCHMARK(BM_StateUpdate)->Unit(benchmark::kMicrosecond)->Iterations(kIterations);

}  // namespace
}  // namespace vex::client
