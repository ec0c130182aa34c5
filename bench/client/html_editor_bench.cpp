// Typing into a 200 KB article in the HTML editor: a keystroke into the editing control alone
// (the bare baseline), the same keystroke followed by the window's state update that follows
// every change, and the state update alone. Offscreen; no server.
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
    QTextCursor middle(view->document());
    middle.setPosition(view->document()->characterCount() / 2);
    middle.movePosition(QTextCursor::EndOfBlock);
    view->setTextCursor(middle);
    window.UpdateState();
  }

  void Type() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
  }

  vex::testing::TempFolder folder;
  ClientSettings settings;
  ServerAccess access;
  HtmlEditorWindow window{access};
  QTextEdit* view = nullptr;
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

void BM_Keystroke(benchmark::State& state) {
  Editor& editor = TheEditor();
  for (auto _ : state) editor.Type();
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeAndStateUpdate(benchmark::State& state) {
  Editor& editor = TheEditor();
  for (auto _ : state) {
    editor.Type();
    editor.window.UpdateState();
  }
}
BENCHMARK(BM_KeystrokeAndStateUpdate)->Unit(benchmark::kMicrosecond);

void BM_StateUpdate(benchmark::State& state) {
  Editor& editor = TheEditor();
  for (auto _ : state) editor.window.UpdateState();
}
BENCHMARK(BM_StateUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vex::client
