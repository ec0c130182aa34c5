/*
 * Main window of an HTML editor that wraps an HtmlEditingControl, builds named actions, menus and
 * toolbars, and passes the edited document back to an owner. Edit loads the owner's HTML, wrapping
 * a fragment in a page when the mode asks for it. Save hands the body or the whole document back,
 * closes the window and then tells the owner. Every Changed signal of the control restarts a
 * zero-interval single-shot timer, so UpdateState refreshes actions, font boxes, the style submenu
 * and the status panels once per batch of changes. A failed load leaves an empty read-only
 * document and shows a banner, and saving and formatting stay off until another document loads.
 */
#include "client/helpdesk/htmleditor/html_editor_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "client/helpdesk/htmleditor/html_link_dialog.h"
#include "client/helpdesk/htmleditor/html_page_properties_dialog.h"
#include "client/helpdesk/htmleditor/html_table_dialog.h"
#include "client/helpdesk/htmleditor/html_text_dialog.h"
#include "client/helpdesk/htmleditor/picture_files.h"
#include "client/helpdesk/htmleditor/text_document_control.h"
#include "client/shell/windows/close_question.h"
#include "client/shell/windows/command_bar.h"
#include "client/shell/windows/file_dialogs.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {
namespace {

// The preset sizes in points offered by the font size box; any whole number from 1 to 999 can also
// be typed.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Untranslated names of the text size levels, indexed by level from smallest; Add stores them and
// Retranslate translates them in this window's context.
constexpr const char* kTextSizes[kTextSizeLevels] = {QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Smallest"),
                                                     QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Small"),
                                                     QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Medium"),
                                                     QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Larger"),
                                                     QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Largest")};

// Short toolbar labels for commands whose menu texts are long, keyed by action object name;
// Retranslate sets them as icon texts and moves the full text into the tooltip.
constexpr std::pair<const char*, const char*> kToolbarTexts[] = {
    {"actFontBack", QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Highlight")},
    {"actFontColor", QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Color")},
    {"actIncreaseIndent", QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Indent")},
    {"actDecreaseIndent", QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Outdent")},
    {"actInsertHorizontalLine", QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Line")},
    {"actInsertHyperlink", QT_TRANSLATE_NOOP("vex::client::HtmlEditorWindow", "Link")},
};

// UpdateState calls this after every batch of changes, so a label only gets new text when its text
// actually differs.
void SetTextIfChanged(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

// Adds the window's actions of these names to a menu or toolbar; a null name is a separator.
template <class Target>
void AddActions(const QObject& window, Target* target, std::initializer_list<const char*> names) {
  // Each name is looked up among the window's children, so the action must already exist; this is
  // why BuildActions runs before the menus and toolbars are built.
  for (const char* name : names) {
    if (name == nullptr)
      target->addSeparator();
    else
      target->addAction(window.findChild<QAction*>(name));
  }
}

// True only for a nonempty address that does not start with "data:" and names an existing regular
// file.
bool IsLocalFile(const QString& address) {
  return !address.isEmpty() && !address.startsWith("data:") && QFileInfo(address).isFile();
}

}  // namespace

// Sets up a hidden load-failure banner above the editing widget, then the status panels and the
// font boxes. Actions are built before menus and toolbars because those find the actions by name.
// Retranslate comes last: it gives every action and menu its text and runs the first UpdateState.
HtmlEditorWindow::HtmlEditorWindow(ServerAccess& access, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      access_(access),
      prompts_(this, statusBar()),
      control_(new TextDocumentControl(this)),
      printer_(std::make_unique<QPrinter>()),
      load_failure_(new QLabel),
      state_update_(new QTimer(this)),
      font_name_(new QComboBox),
      font_size_(new QComboBox),
      table_dialog_(new HtmlTableDialog(this)),
      page_dialog_(new HtmlPagePropertiesDialog(this)),
      source_dialog_(new HtmlTextDialog(HtmlTextDialog::Kind::kSource, this)),
      insert_dialog_(new HtmlTextDialog(HtmlTextDialog::Kind::kInsertHtml, this)) {
  setObjectName("frmHTMLEditor");
  load_failure_->setObjectName("lblLoadFailure");
  load_failure_->setWordWrap(true);
  load_failure_->setStyleSheet("QLabel { background: #fff3cd; color: #7a4b00; padding: 6px; }");
  load_failure_->hide();
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(load_failure_);
  layout->addWidget(control_->Widget());
  setCentralWidget(page);

  statusBar()->setObjectName("statBar");
  constexpr int kPanelWidths[] = {75, 75, 100, 100};
  // Each panel gets a minimum width from kPanelWidths, and only the last gets stretch factor 1, so
  // it takes the spare width of the status bar.
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel;
    panels_[i]->setObjectName(QString("pnlStatus%1").arg(i));
    panels_[i]->setMinimumWidth(kPanelWidths[i]);
    statusBar()->addPermanentWidget(panels_[i], i + 1 == panels_.size() ? 1 : 0);
  }

  font_name_->setObjectName("cboFontName");
  font_name_->setFixedWidth(160);
  font_name_->setMaxVisibleItems(12);
  // Lists every installed font family; UpdateState selects the caret's font by matching its name
  // against these items.
  font_name_->addItems(QFontDatabase::families());
  font_size_->setObjectName("cboFontSize");
  font_size_->setFixedWidth(50);
  font_size_->setEditable(true);
  // NoInsert keeps typed sizes from being added to the list; ApplyFontSize reads the typed text
  // directly.
  font_size_->setInsertPolicy(QComboBox::NoInsert);
  for (const int size : kFontSizes) font_size_->addItem(QString::number(size));
  // Only a whole number of points reaches the control.
  font_size_->lineEdit()->setValidator(new QIntValidator(1, 999, font_size_));
  // activated fires only on the user's choice, not when UpdateState changes the index, so
  // following the caret never sets the font back onto the selection.
  connect(font_name_, &QComboBox::activated, this, [this] { control_->SetFontName(font_name_->currentText()); });
  connect(font_size_, &QComboBox::activated, this, &HtmlEditorWindow::ApplyFontSize);
  // Typing a size and pressing Enter applies it just like picking one from the list.
  connect(font_size_->lineEdit(), &QLineEdit::returnPressed, this, &HtmlEditorWindow::ApplyFontSize);

  BuildActions();
  BuildMenus();
  BuildToolbars();
  // Many changes arrive per keystroke; the state follows once they are all in.
  state_update_->setSingleShot(true);
  state_update_->setInterval(0);
  connect(state_update_, &QTimer::timeout, this, &HtmlEditorWindow::UpdateState);
  // Calling start() on a running single-shot timer restarts it, so a burst of Changed signals ends
  // in a single UpdateState on a later pass of the event loop.
  connect(control_, &HtmlEditingControl::Changed, state_update_, qOverload<>(&QTimer::start));
  Retranslate();
  resize(1240, 760);
}

HtmlEditorWindow::~HtmlEditorWindow() = default;

// Creates an action parented to the window, with an object name used by every later lookup. The
// untranslated text is kept in action_texts_ so Retranslate can translate it again on each
// language change.
QAction* HtmlEditorWindow::Add(const char* name, const char* text, const QKeySequence& shortcut) {
  auto* action = new QAction(this);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  action_texts_.emplace_back(action, text);
  return action;
}

// Records the action with its command in commands_, where UpdateState enables it from CanRun and,
// when checkable, checks it from IsOn; triggering the action runs the command on the control.
QAction* HtmlEditorWindow::AddCommand(const char* name, const char* text, EditCommand command,
                                      const QKeySequence& shortcut) {
  QAction* action = Add(name, text, shortcut);
  commands_.emplace_back(action, command);
  connect(action, &QAction::triggered, this, [this, command] { control_->Run(command); });
  return action;
}

// Creates every action of the window, each under a unique object name that menus, toolbars and
// UpdateState find with findChild; the texts are set later by Retranslate.
void HtmlEditorWindow::BuildActions() {
  connect(Add("actNew", QT_TR_NOOP("New"), QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
          &HtmlEditorWindow::NewDocument);
  connect(Add("actOpen", QT_TR_NOOP("Open...")), &QAction::triggered, this, &HtmlEditorWindow::OpenFile);
  connect(Add("actSave", QT_TR_NOOP("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
          &HtmlEditorWindow::Save);
  connect(Add("actSaveAs", QT_TR_NOOP("Save As")), &QAction::triggered, this, &HtmlEditorWindow::SaveAs);
  connect(Add("actAbort", QT_TR_NOOP("Cancel")), &QAction::triggered, this, &HtmlEditorWindow::Cancel);
  connect(Add("actPageSetup", QT_TR_NOOP("Page Setup")), &QAction::triggered, this, &HtmlEditorWindow::PageSetup);
  connect(Add("actPrint", QT_TR_NOOP("Print"), QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
          [this] { Print(false); });
  connect(Add("actPreview", QT_TR_NOOP("Preview")), &QAction::triggered, this, [this] { Print(true); });

  // Undo and Redo each have keys of their own.
  AddCommand("actUndo", QT_TR_NOOP("Undo"), EditCommand::kUndo, QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = AddCommand("actRedo", QT_TR_NOOP("Redo"), EditCommand::kRedo);
  // setShortcuts replaces the single sequence, so Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  AddCommand("actCut", QT_TR_NOOP("Cut"), EditCommand::kCut, QKeySequence(Qt::CTRL | Qt::Key_X));
  AddCommand("actCopy", QT_TR_NOOP("Copy"), EditCommand::kCopy, QKeySequence(Qt::CTRL | Qt::Key_C));
  AddCommand("actPaste", QT_TR_NOOP("Paste"), EditCommand::kPaste, QKeySequence(Qt::CTRL | Qt::Key_V));
  AddCommand("actClear", QT_TR_NOOP("Clear"), EditCommand::kClear);
  AddCommand("actSelectAll", QT_TR_NOOP("Select All"), EditCommand::kSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(Add("actFind", QT_TR_NOOP("Find"), QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
          &HtmlEditorWindow::FindText);

  // Text size actions are exclusive: checking one unchecks the others.
  text_sizes_ = new QActionGroup(this);
  const char* const kSizeNames[kTextSizeLevels] = {"actTextSmallest", "actTextSmall", "actTextMedium", "actTextLarger",
                                                   "actTextLargest"};
  // Walks from the largest level down, so the Text Size submenu lists Largest first. Each action's
  // data holds its level, which UpdateState compares with TextSize().
  for (int level = kTextSizeLevels - 1; level >= 0; --level) {
    QAction* size = Add(kSizeNames[level], kTextSizes[level]);
    size->setCheckable(true);
    size->setData(level);
    text_sizes_->addAction(size);
    connect(size, &QAction::triggered, this, [this, level] { control_->SetTextSize(level); });
  }
  // These three view toggles are checkable but are not commands, so UpdateState never touches
  // their check state; their toggled signals below pass the state to the control.
  for (const auto& [name, text] :
       {std::pair{"actViewDetails", QT_TR_NOOP("Details")}, std::pair{"actViewBRTags", QT_TR_NOOP("<BR> Tags")},
        std::pair{"actShowBorders", QT_TR_NOOP("Show Invisible &Gridlines")}}) {
    QAction* view = Add(name, text);
    view->setCheckable(true);
  }
  connect(findChild<QAction*>("actViewDetails"), &QAction::toggled, this,
          [this](bool on) { control_->SetShowDetails(on); });
  connect(findChild<QAction*>("actViewBRTags"), &QAction::toggled, this,
          [this](bool on) { control_->SetShowLineBreaks(on); });
  connect(findChild<QAction*>("actShowBorders"), &QAction::toggled, this,
          [this](bool on) { control_->SetShowBorders(on); });
  connect(Add("actViewSource", QT_TR_NOOP("Source...")), &QAction::triggered, this, &HtmlEditorWindow::ViewSource);

  connect(Add("actInsertPicture", QT_TR_NOOP("Picture")), &QAction::triggered, this, &HtmlEditorWindow::InsertPicture);
  AddCommand("actInsertHorizontalLine", QT_TR_NOOP("Horizontal Line"), EditCommand::kInsertHorizontalLine);
  connect(Add("actInsertHyperlink", QT_TR_NOOP("Hyperlink"), QKeySequence(Qt::CTRL | Qt::Key_L)), &QAction::triggered,
          this, &HtmlEditorWindow::InsertHyperlink);
  connect(Add("actInsertHTML", QT_TR_NOOP("HTML...")), &QAction::triggered, this, &HtmlEditorWindow::InsertHtml);
  AddCommand("actInsertLineBreak", QT_TR_NOOP("Line Break"), EditCommand::kInsertLineBreak);
  AddCommand("actInsertParagraph", QT_TR_NOOP("Paragraph"), EditCommand::kInsertParagraph);
  AddCommand("actInsertDivision", QT_TR_NOOP("Division"), EditCommand::kInsertDivision);
  AddCommand("actInsertNoBreakSpace", QT_TR_NOOP("Non-Breaking Space"), EditCommand::kInsertNoBreakSpace);

  connect(Add("actFont", QT_TR_NOOP("Font")), &QAction::triggered, this, &HtmlEditorWindow::ChooseFont);
  // Justification actions form one exclusive group in enum order, so index i of the group is
  // Justification value i: 0 is kNone and 4 is kFull.
  justification_ = new QActionGroup(this);
  const std::pair<const char*, const char*> kJustifications[] = {{"actJustifyNone", QT_TR_NOOP("None")},
                                                                 {"actLeft", QT_TR_NOOP("Left")},
                                                                 {"actCenter", QT_TR_NOOP("Center")},
                                                                 {"actRight", QT_TR_NOOP("Right")},
                                                                 {"actJustify", QT_TR_NOOP("Justify")}};
  for (int i = 0; i < 5; ++i) {
    QAction* justify = Add(kJustifications[i].first, kJustifications[i].second);
    justify->setCheckable(true);
    justification_->addAction(justify);
    connect(justify, &QAction::triggered, this, [this, i] { control_->Justify(static_cast<Justification>(i)); });
  }
  // Lists, bullets and the three font styles are checkable commands, so UpdateState shows whether
  // the selection already has each format.
  for (const auto& [name, text, command] :
       {std::tuple{"actNumbers", QT_TR_NOOP("Numbers"), EditCommand::kNumbers},
        std::tuple{"actBullets", QT_TR_NOOP("Bullets"), EditCommand::kBullets},
        std::tuple{"actBulletsNone", QT_TR_NOOP("None"), EditCommand::kBulletsNone},
        std::tuple{"actBold", QT_TR_NOOP("Bold"), EditCommand::kBold},
        std::tuple{"actItalic", QT_TR_NOOP("Italic"), EditCommand::kItalic},
        std::tuple{"actUnderline", QT_TR_NOOP("Underline"), EditCommand::kUnderline}})
    AddCommand(name, text, command)->setCheckable(true);
  // The loop above passes no shortcut, so the style keys are set afterwards on the actions found
  // by name.
  findChild<QAction*>("actBold")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  findChild<QAction*>("actItalic")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  findChild<QAction*>("actUnderline")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  AddCommand("actIncreaseIndent", QT_TR_NOOP("Increase Indent"), EditCommand::kIncreaseIndent,
             QKeySequence(Qt::CTRL | Qt::Key_T));
  AddCommand("actDecreaseIndent", QT_TR_NOOP("Decrease Indent"), EditCommand::kDecreaseIndent);
  connect(Add("actFormatBackChoose", QT_TR_NOOP("Choose...")), &QAction::triggered, this,
          &HtmlEditorWindow::ChooseBackground);
  connect(Add("actBackgroundClear", QT_TR_NOOP("Clear")), &QAction::triggered, this,
          [this] { control_->SetBackgroundPicture({}); });
  // An invalid page colour opens the dialog on white; cancelling returns an invalid colour and
  // leaves the page as it was.
  connect(Add("actFormatBackColor", QT_TR_NOOP("Color...")), &QAction::triggered, this, [this] {
    const QColor current = control_->BackgroundColor();
    const QColor chosen = QColorDialog::getColor(current.isValid() ? current : QColor(Qt::white), this);
    if (chosen.isValid()) control_->SetBackgroundColor(chosen);
  });
  connect(Add("actFormatPageProperties", QT_TR_NOOP("Page Properties...")), &QAction::triggered, this,
          &HtmlEditorWindow::PageProperties);
  connect(Add("actFontColor", QT_TR_NOOP("Font Color")), &QAction::triggered, this, [this] { ChooseColor(true); });
  connect(Add("actFontBack", QT_TR_NOOP("Back Color")), &QAction::triggered, this, [this] { ChooseColor(false); });

  connect(Add("actInsertTable", QT_TR_NOOP("&Table...")), &QAction::triggered, this, &HtmlEditorWindow::InsertTable);
  AddCommand("actInsertColumn", QT_TR_NOOP("&Column"), EditCommand::kInsertColumn);
  AddCommand("actInsertRow", QT_TR_NOOP("&Row"), EditCommand::kInsertRow);
  // The delete column and row actions reuse the insert texts and are told apart only by their
  // Insert and Delete submenus.
  AddCommand("actDeleteColumn", QT_TR_NOOP("&Column"), EditCommand::kDeleteColumn);
  AddCommand("actDeleteRow", QT_TR_NOOP("&Row"), EditCommand::kDeleteRow);
  AddCommand("actMergeCells", QT_TR_NOOP("&Merge Cells"), EditCommand::kMergeCells);
  AddCommand("actSplitCell", QT_TR_NOOP("S&plit Cell"), EditCommand::kSplitCell);
  connect(Add("actTableProperties", QT_TR_NOOP("Table/Cell P&roperties...")), &QAction::triggered, this,
          &HtmlEditorWindow::TableProperties);

  connect(Add("actHelp", QT_TR_NOOP("Help"), QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
          [this] { ShowHelpTopic(access_, "UsingtheWYSIWYGeditor"); });
  // One action toggles What's This mode on and off.
  connect(Add("actWhatsThis", QT_TR_NOOP("What's This")), &QAction::triggered, this, [] {
    if (QWhatsThis::inWhatsThisMode())
      QWhatsThis::leaveWhatsThisMode();
    else
      QWhatsThis::enterWhatsThisMode();
  });
  for (const auto& [action, text] : action_texts_) addAction(action);  // shortcuts work without a menu open
}

// Menus are created with empty titles and listed in menu_texts_ with their untranslated titles; a
// null parent puts the menu on the menu bar, otherwise it becomes a submenu.
QMenu* HtmlEditorWindow::AddMenu(QMenu* parent, const char* name, const char* title) {
  QMenu* menu = parent == nullptr ? menuBar()->addMenu(QString()) : parent->addMenu(QString());
  menu->setObjectName(name);
  menu_texts_.emplace_back(menu, title);
  return menu;
}

void HtmlEditorWindow::BuildMenus() {
  const auto add = [this](QMenu* menu, std::initializer_list<const char*> names) { AddActions(*this, menu, names); };
  add(AddMenu(nullptr, "mnuFile", QT_TR_NOOP("&File")),
      {"actNew", "actOpen", "actSave", "actSaveAs", "actAbort", nullptr, "actPageSetup", "actPrint", "actPreview"});
  add(AddMenu(nullptr, "mnuEdit", QT_TR_NOOP("&Edit")),
      {"actUndo", "actRedo", nullptr, "actCut", "actCopy", "actPaste", "actClear", nullptr, "actSelectAll", "actFind"});
  QMenu* view = AddMenu(nullptr, "mnuView", QT_TR_NOOP("&View"));
  // The Text Size and Alignment submenus take their groups' actions in the order the groups were
  // filled.
  AddMenu(view, "mnuTextSize", QT_TR_NOOP("Text Size"))->addActions(text_sizes_->actions());
  add(view, {"actViewDetails", "actViewBRTags", nullptr, "actViewSource"});
  add(AddMenu(nullptr, "mnuInsert", QT_TR_NOOP("Insert")),
      {"actInsertPicture", "actInsertHorizontalLine", "actInsertHyperlink", "actInsertHTML", nullptr,
       "actInsertLineBreak", "actInsertParagraph", "actInsertDivision", "actInsertNoBreakSpace"});
  QMenu* format = AddMenu(nullptr, "mnuFormat", QT_TR_NOOP("F&ormat"));
  // The Style submenu starts empty; RebuildStyleMenu fills it from the control's block formats on
  // the first UpdateState.
  style_menu_ = AddMenu(format, "mnuStyle", QT_TR_NOOP("Style"));
  styles_ = new QActionGroup(this);
  add(format, {"actFont"});
  AddMenu(format, "mnuAlignment", QT_TR_NOOP("Alignment"))->addActions(justification_->actions());
  add(AddMenu(format, "mnuBullets", QT_TR_NOOP("Bullets")), {"actNumbers", "actBullets", "actBulletsNone"});
  add(format, {"actIncreaseIndent", "actDecreaseIndent"});
  QMenu* background = AddMenu(format, "mnuBackground", QT_TR_NOOP("Background"));
  add(AddMenu(background, "mnuBackgroundPicture", QT_TR_NOOP("Picture")),
      {"actFormatBackChoose", "actBackgroundClear"});
  add(background, {"actFormatBackColor"});
  add(format, {nullptr, "actFormatPageProperties"});
  QMenu* table = AddMenu(nullptr, "mnuTable", QT_TR_NOOP("T&able"));
  add(AddMenu(table, "mnuTableInsert", QT_TR_NOOP("Insert")), {"actInsertTable", "actInsertColumn", "actInsertRow"});
  add(AddMenu(table, "mnuTableDelete", QT_TR_NOOP("Delete")), {"actDeleteColumn", "actDeleteRow"});
  add(table, {"actMergeCells", "actSplitCell", nullptr, "actTableProperties", "actShowBorders"});
  add(AddMenu(nullptr, "mnuHelp", QT_TR_NOOP("&Help")), {"actHelp", "actWhatsThis"});
}

// Lays out two command bars, the second on its own row after the toolbar break, with the font
// boxes leading the edit bar.
void HtmlEditorWindow::BuildToolbars() {
  QToolBar* main = AddCommandBar(*this, "barMain");
  AddActions(*this, main,
             {"actSave", "actNew", "actAbort", nullptr, "actPrint", "actPreview", nullptr, "actCut", "actCopy",
              "actPaste", nullptr, "actUndo", "actRedo", nullptr, "actHelp", "actWhatsThis"});
  addToolBarBreak();
  QToolBar* edit = AddCommandBar(*this, "barEdit");
  edit->addWidget(font_name_);
  edit->addWidget(font_size_);
  AddActions(*this, edit,
             {nullptr,
              "actBold",
              "actItalic",
              "actUnderline",
              nullptr,
              "actFontBack",
              "actFontColor",
              nullptr,
              "actNumbers",
              "actBullets",
              "actIncreaseIndent",
              "actDecreaseIndent",
              nullptr,
              "actLeft",
              "actCenter",
              "actRight",
              "actJustify",
              nullptr,
              "actInsertHorizontalLine",
              "actInsertHyperlink",
              "actInsertPicture"});
  // The three font styles show as their letter, in their style.
  for (const auto& [name, style] : {std::pair{"actBold", 0}, std::pair{"actItalic", 1}, std::pair{"actUnderline", 2}}) {
    // Each style action's font shows its own style: bold for 0, italic for 1, underline for 2; the
    // letter itself comes from Retranslate.
    QAction* action = findChild<QAction*>(name);
    QFont font = action->font();
    font.setBold(style == 0);
    font.setItalic(style == 1);
    font.setUnderline(style == 2);
    action->setFont(font);
  }
}

// Applies translated texts to every action and menu from the stored untranslated strings, then
// refreshes state so panel texts such as "Modified" follow the language.
void HtmlEditorWindow::Retranslate() {
  for (const auto& [action, text] : action_texts_) action->setText(tr(text));
  for (const auto& [menu, title] : menu_texts_) menu->setTitle(tr(title));
  // The toolbar letters of the font styles, taken from their own translated names, and the
  // shorter toolbar texts of the longer commands, so that the edit toolbar fits its window.
  for (const char* name : {"actBold", "actItalic", "actUnderline"}) {
    QAction* action = findChild<QAction*>(name);
    // The icon text is the first character of the translated name, so "Bold" gives "B".
    action->setIconText(action->text().left(1));
  }
  for (const auto& [name, text] : kToolbarTexts) {
    QAction* action = findChild<QAction*>(name);
    action->setIconText(tr(text));
    // The tooltip keeps the full menu text with its ampersands removed, since the icon text is now
    // the short label.
    action->setToolTip(action->text().remove('&'));
  }
  font_name_->setToolTip(tr("Font"));
  font_size_->setToolTip(tr("Font size"));
  setWindowTitle(tr("HTML Editor"));
  UpdateState();
}

void HtmlEditorWindow::changeEvent(QEvent* event) {
  // A language change sent to the window retranslates it before the base class handles the event.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// Remembers the formats so UpdateState can tell when they change. It then deletes the old style
// actions, which also drops them from the submenu and group, and adds one checkable action per
// format name.
void HtmlEditorWindow::RebuildStyleMenu(const QStringList& formats) {
  style_names_ = formats;
  for (QAction* old : styles_->actions()) delete old;
  for (const QString& name : formats) {
    auto* style = new QAction(name, styles_);
    style->setCheckable(true);
    style_menu_->addAction(style);
    connect(style, &QAction::triggered, this, [this, style] {
      QString format = style->text();
      // Only the first '&' in the shown text is removed before the name is passed to
      // SetBlockFormat.
      if (const qsizetype mark = format.indexOf('&'); mark >= 0) format.remove(mark, 1);
      control_->SetBlockFormat(format);
    });
  }
}

// Brings every action, box and panel in line with the control; it runs through the timer after
// each batch of changes, after Edit, and on retranslation.
void HtmlEditorWindow::UpdateState() {
  // While a load has failed, saving and every formatting or inserting action stay disabled;
  // commands still follow CanRun on the read-only control.
  const bool editable = !load_failed_;
  findChild<QAction*>("actSave")->setEnabled(editable);
  // Without a printer the print dialog still writes a PDF file, and a preview needs none.
  findChild<QAction*>("actPrint")->setEnabled(!control_->IsEmpty());
  findChild<QAction*>("actPreview")->setEnabled(!control_->IsEmpty());
  for (const auto& [action, command] : commands_) {
    action->setEnabled(control_->CanRun(command));
    if (action->isCheckable()) action->setChecked(control_->IsOn(command));
  }
  // The group's actions follow the Justification enum, so the value's integer is the index of the
  // action to check.
  justification_->actions().at(static_cast<int>(control_->CurrentJustification()))->setChecked(true);
  for (QAction* size : text_sizes_->actions())
    if (size->data().toInt() == control_->TextSize()) size->setChecked(true);

  const QString font = control_->FontName();
  // findText returns -1 for a font not in the list, which leaves the box showing no font.
  if (font_name_->currentText() != font) font_name_->setCurrentIndex(font_name_->findText(font));
  const QString size = QString::number(control_->FontSize());
  // The size box is left alone while its line edit has focus, so the caret's size does not
  // overwrite what is being typed.
  if (font_size_->currentText() != size && !font_size_->lineEdit()->hasFocus())
    font_size_->setCurrentIndex(font_size_->findText(size));

  // The formats change only with the language: the submenu is rebuilt then, not per keystroke.
  const QStringList formats = control_->BlockFormats();
  if (formats != style_names_) RebuildStyleMenu(formats);
  const QString block = control_->BlockFormat();
  style_menu_->setEnabled(editable);
  for (QAction* style : styles_->actions())
    if (style->text() == block) style->setChecked(true);
  // Enables the editing actions as a group. The line after sets the hyperlink action again with
  // CanMakeLink added, so that line must follow this loop.
  for (const char* name : {"actInsertPicture", "actInsertHyperlink", "actInsertHTML", "actFont", "actFontColor",
                           "actFontBack", "actFormatBackChoose", "actFormatBackColor", "actFormatPageProperties",
                           "actInsertTable", "actLeft", "actCenter", "actRight", "actJustify", "actJustifyNone"})
    findChild<QAction*>(name)->setEnabled(editable);
  findChild<QAction*>("actInsertHyperlink")->setEnabled(editable && control_->CanMakeLink());
  findChild<QAction*>("actTableProperties")->setEnabled(editable && control_->InTable());
  // Clearing the background picture is offered only while there is one.
  findChild<QAction*>("actBackgroundClear")->setEnabled(editable && !control_->BackgroundPicture().isEmpty());
  font_name_->setEnabled(editable);
  font_size_->setEnabled(editable);

  // The caret position is shown counting from one: position 0 reads "Pos: 1".
  SetTextIfChanged(panels_[0], tr("Pos: %1").arg(control_->CaretPosition() + 1));
  SetTextIfChanged(panels_[1], control_->IsModified() ? tr("Modified") : QString());
  SetTextIfChanged(panels_[2], block);
  QString table;
  // The fourth panel names the table's size only while the caret is in a table, and is empty
  // otherwise.
  if (control_->InTable()) {
    const TableAttributes shape = control_->Table();
    table = tr("Table (%1 columns, %2 rows)").arg(shape.columns).arg(shape.rows);
  }
  SetTextIfChanged(panels_[3], table);
}

// Loads the owner's HTML under a wait cursor and remembers the owner and mode for saving. In
// fragment mode the text is wrapped as a page, so "<p>x</p>" loads as
// "<html><body><p>x</p></body></html>". When loading fails, an empty document is shown read-only
// with the banner.
void HtmlEditorWindow::Edit(lib::IHTMLEditorImplementor* owner, const QString& html, int mode) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  owner_ = owner;
  mode_ = mode;
  ClearLoadFailure();
  QString error;
  const QString document = (mode & kFragmentMode) ? "<html><body>" + html + "</body></html>" : html;
  if (!control_->SetDocument(document, error)) {
    control_->NewDocument();
    ShowLoadFailure(error);
  }
  UpdateState();
  QApplication::restoreOverrideCursor();
}

// Sets the failure flag that UpdateState, Save and closeEvent check, and makes the control
// read-only so that nothing is typed into a document that cannot be saved.
void HtmlEditorWindow::ShowLoadFailure(const QString& error) {
  load_failed_ = true;
  control_->SetReadOnly(true);
  load_failure_->setText(
      tr("The document could not be loaded: %1 Saving is off, so that the text it replaces is kept.").arg(error));
  load_failure_->show();
}

// Hands back only the body in fragment mode, matching how Edit wrapped it, and the whole document
// otherwise; without an owner nothing is sent.
void HtmlEditorWindow::SaveToOwner() {
  if (owner_ == nullptr) return;
  owner_->SetHTML((mode_ & kFragmentMode) ? control_->Body() : control_->Document());
}

// Does nothing after a failed load. Clearing the modified flag and setting closing_by_action_
// before close() keep closeEvent from asking again. The owner is told after the window has closed.
void HtmlEditorWindow::Save() {
  if (load_failed_) return;
  SaveToOwner();
  control_->SetModified(false);
  closing_by_action_ = true;
  close();
  if (owner_ != nullptr) owner_->EditorClosed();
}

// Closes without saving and without the question, since closing_by_action_ makes closeEvent
// discard.
void HtmlEditorWindow::Cancel() {
  closing_by_action_ = true;
  close();
}

// Each showing resets the flag, so a window closed by Save or Cancel and then opened again asks
// before closing as usual.
void HtmlEditorWindow::showEvent(QShowEvent* event) {
  closing_by_action_ = false;
  QMainWindow::showEvent(event);
}

// Asks only when the user closes a modified document that loaded; otherwise the close goes ahead.
// Stay ignores the event and keeps the window open, and Save runs Save, which closes the window
// itself.
void HtmlEditorWindow::closeEvent(QCloseEvent* event) {
  const CloseAnswer answer = !closing_by_action_ && !load_failed_ && control_->IsModified()
                                 ? AskSaveBeforeClosing(*this, prompts_)
                                 : CloseAnswer::kDiscard;
  if (answer == CloseAnswer::kStay) return event->ignore();
  if (answer == CloseAnswer::kSave) {
    Save();
    return;
  }
  event->accept();
}

// The link dialog is created on first use and reused; url and target are changed only when the
// dialog is accepted.
bool HtmlEditorWindow::AskLink(QString& url, QString& target) {
  if (link_dialog_ == nullptr) link_dialog_ = new HtmlLinkDialog(this);
  LinkAddress link{url, target};
  if (!link_dialog_->Ask(link)) return false;
  url = link.url;
  target = link.target;
  return true;
}

// Starting a new document also lifts any load failure and makes the editor writable again.
void HtmlEditorWindow::NewDocument() {
  control_->NewDocument();
  ClearLoadFailure();
}

void HtmlEditorWindow::ClearLoadFailure() {
  load_failed_ = false;
  load_failure_->hide();
  control_->SetReadOnly(false);
}

// Files larger than the control's limit are refused before being opened. The encoding comes from
// the HTML's own declaration, falling back to UTF-8. If the control rejects the text, its reason
// is shown and the document stays as it was.
void HtmlEditorWindow::OpenFile() {
  QFileDialog dialog(this, tr("Open"), QString(), tr("HTML Files") + " (*.htm *.html)");
  dialog.setObjectName("dlgOpen");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("htm");
  // Hidden files are listed too.
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  dialog.setOptions(dialog.options() | FileDialogOptions(access_.Settings()));
  if (dialog.exec() != QDialog::Accepted) return;
  QFile file(dialog.selectedFiles().value(0));
  if (file.size() > TextDocumentControl::kMaxDocumentBytes || !file.open(QIODevice::ReadOnly)) {
    prompts_.ShowError(tr("The file %1 could not be read.").arg(file.fileName()));
    return;
  }
  const QByteArray content = file.readAll();
  QStringDecoder decoder(QStringConverter::encodingForHtml(content).value_or(QStringConverter::Utf8));
  QString error;
  if (!control_->SetDocument(decoder(content), error)) {
    prompts_.ShowError(error);
    return;
  }
  ClearLoadFailure();
}

// Writes the whole document's bytes to the chosen file; failing to open it, or writing fewer bytes
// than the document has, shows an error. The window stays open and the owner is not told.
void HtmlEditorWindow::SaveAs() {
  const QString name =
      QFileDialog::getSaveFileName(this, tr("Save As"), QString(), tr("HTML Files") + " (*.htm *.html)", nullptr,
                                   FileDialogOptions(access_.Settings()));
  if (name.isEmpty()) return;
  QFile file(name);
  const std::string html = control_->Document();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(html.data(), static_cast<qint64>(html.size())) != static_cast<qint64>(html.size()))
    prompts_.ShowError(tr("The file %1 could not be written.").arg(name));
}

// The page settings are kept in printer_, which Print uses for both printing and preview.
void HtmlEditorWindow::PageSetup() {
  QPageSetupDialog dialog(printer_.get(), this);
  dialog.exec();
}

// Printing renders the document into printer_ once the print dialog is accepted; the preview
// dialog asks the control to render each time it needs its pages.
void HtmlEditorWindow::Print(bool preview) {
  if (!preview) {
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted) control_->Print(printer_.get());
    return;
  }
  QPrintPreviewDialog dialog(printer_.get(), this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { control_->Print(target); });
  dialog.exec();
}

// Cancelling, or searching for empty text, does nothing; only a search with no match is reported.
void HtmlEditorWindow::FindText() {
  bool ok = false;
  const QString text = QInputDialog::getText(this, tr("Find"), tr("Find what:"), QLineEdit::Normal, QString(), &ok);
  if (ok && !text.isEmpty() && !control_->Find(text)) prompts_.ShowMessage(tr("The text was not found."));
}

// The chosen file is turned into an embedded picture. An empty result means the file could not be
// read as a picture, so nothing is inserted.
void HtmlEditorWindow::InsertPicture() {
  const QString file = ChoosePictureFile(this, FileDialogOptions(access_.Settings()));
  if (file.isEmpty()) return;
  const QString picture = EmbeddedPicture(file);
  if (picture.isEmpty())
    prompts_.ShowError(tr("The file %1 is not a picture that can be read.").arg(file));
  else
    control_->InsertPicture(picture);
}

// Opens the link dialog filled in with the link at the selection, and sets the link only on OK.
void HtmlEditorWindow::InsertHyperlink() {
  if (!control_->CanMakeLink()) return;
  LinkAddress link = control_->Link();
  if (AskLink(link.url, link.target)) control_->SetLink(link);
}

void HtmlEditorWindow::InsertHtml() {
  if (insert_dialog_->exec() == QDialog::Accepted) control_->InsertHtml(insert_dialog_->Text());
}

// The source is loaded back only when the dialog is accepted and the text changed. Text the
// control rejects leaves the document as it was, and loaded text is marked modified so closing
// asks to save.
void HtmlEditorWindow::ViewSource() {
  const QString before = QString::fromStdString(control_->Document());
  source_dialog_->SetText(before);
  if (source_dialog_->exec() != QDialog::Accepted || source_dialog_->Text() == before) return;
  QString error;
  if (control_->SetDocument(source_dialog_->Text(), error)) control_->SetModified(true);
}

// Only a background picture naming a local file is replaced by its embedded form; an empty,
// "data:" or other address stays as given.
CellAttributes HtmlEditorWindow::WithEmbeddedPicture(CellAttributes cells) {
  if (IsLocalFile(cells.background_picture)) cells.background_picture = EmbeddedPicture(cells.background_picture);
  return cells;
}

// The dialog is shared with TableProperties, so the button texts, file dialog options and cell
// group are set afresh before each showing.
void HtmlEditorWindow::InsertTable() {
  table_dialog_->SetButtonTexts(tr("Insert Table"), tr("Cancel"));
  table_dialog_->SetPictureDialogStyle(FileDialogOptions(access_.Settings()));
  table_dialog_->ShowCellGroup(true);
  if (table_dialog_->exec() == QDialog::Accepted)
    control_->InsertTable(table_dialog_->Table(), WithEmbeddedPicture(table_dialog_->Cells()));
}

// Whether the caret is in one cell is read once, before the dialog opens. It decides both whether
// the cell group is shown and whether the cell attributes are written back.
void HtmlEditorWindow::TableProperties() {
  if (!control_->InTable()) return;
  const bool in_cell = control_->InCell();
  table_dialog_->SetTable(control_->Table());
  if (in_cell) table_dialog_->SetCells(control_->Cell());
  table_dialog_->SetPictureDialogStyle(FileDialogOptions(access_.Settings()));
  table_dialog_->ShowCellGroup(in_cell);
  table_dialog_->SetButtonTexts(tr("Modify"), tr("Close"));
  if (table_dialog_->exec() != QDialog::Accepted) return;
  control_->SetTable(table_dialog_->Table());
  if (in_cell) control_->SetCell(WithEmbeddedPicture(table_dialog_->Cells()));
}

void HtmlEditorWindow::PageProperties() {
  page_dialog_->SetPage(control_->Page());
  if (page_dialog_->exec() == QDialog::Accepted) control_->SetPage(page_dialog_->Page());
}

// Works like InsertPicture but sets the page background, reporting files that are not readable
// pictures.
void HtmlEditorWindow::ChooseBackground() {
  const QString file = ChoosePictureFile(this, FileDialogOptions(access_.Settings()));
  if (file.isEmpty()) return;
  const QString picture = EmbeddedPicture(file);
  if (picture.isEmpty())
    prompts_.ShowError(tr("The file %1 is not a picture that can be read.").arg(file));
  else
    control_->SetBackgroundPicture(picture);
}

// Picks the text colour when text is true and the highlight colour otherwise. An invalid current
// colour opens the dialog on black or white, and cancelling changes nothing.
void HtmlEditorWindow::ChooseColor(bool text) {
  const QColor current = text ? control_->TextColor() : control_->BackColor();
  const QColor chosen =
      QColorDialog::getColor(current.isValid() ? current : QColor(text ? Qt::black : Qt::white), this);
  if (!chosen.isValid()) return;
  if (text)
    control_->SetTextColor(chosen);
  else
    control_->SetBackColor(chosen);
}

// The dialog starts from the selection's font, and the font is applied only on OK.
void HtmlEditorWindow::ChooseFont() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, control_->SelectionFont(), this);
  if (ok) control_->SetSelectionFont(font);
}

// Reads the box's text as whole points; text that is not a number, or not above zero, only beeps.
// A valid size moves focus back to the editor, which also lets UpdateState refresh the box again.
void HtmlEditorWindow::ApplyFontSize() {
  bool number = false;
  const int points = font_size_->currentText().toInt(&number);
  if (!number || points <= 0) {
    QApplication::beep();
    state_update_->start();  // the box shows the size again
    return;
  }
  control_->SetFontSize(points);
  control_->Widget()->setFocus();
}

}  // namespace vex::client
