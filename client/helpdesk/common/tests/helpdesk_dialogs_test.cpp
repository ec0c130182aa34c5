// The folder, category, rename and merge dialogs against the real server: blank names refused,
// a category under "Unpublished" stored at the top, a merge target required.
#include <QComboBox>
#include <QLineEdit>

#include "client/helpdesk/common/helpdesk_dialogs.h"
#include "client/helpdesk/common/tests/served_helpdesk.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

class HelpdeskDialogsTest : public ServedHelpdeskTest {};

// The name is captured by value, so the returned step can run long after this call returns, when a
// later modal opens.
ModalAnswers::Step TypeAndOk(const QString& name) {
  return [name](QWidget* dialog) {
    Type(dialog, "txtName", name);
    Click(dialog, "btnOK");
  };
}

TEST_F(HelpdeskDialogsTest, ABlankFolderNameIsRefusedAndANamedFolderIsCreated) {
  ModalAnswers answers;
  // Steps answer the modals in the order they open: the blank name, then OK on the refusal
  // message, then a real name, which accepts the dialog.
  answers.Then(TypeAndOk("   ")).ThenOk().Then(TypeAndOk("Suppliers"));
  EXPECT_TRUE(NewMessageFolder(desk_));
  EXPECT_EQ(answers.Said(), QStringList{"You must enter a value"});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmFolders WHERE Description = 'Suppliers'"), "1");
  // No folder with a blank description exists, so the refused name never reached the server.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmFolders WHERE trim(Description) = ''"), "0");
}

TEST_F(HelpdeskDialogsTest, ACategoryUnderUnpublishedIsATopCategoryWithTheServersId) {
  ModalAnswers answers;
  answers.Then(TypeAndOk("Networking"));
  // A parent of -1 is the "Unpublished" case of the test's name; the result must be a positive id
  // the server assigned.
  const std::optional<std::int32_t> id = NewArticleCategory(desk_, -1);
  ASSERT_TRUE(id);
  EXPECT_GT(*id, 0);
  // coalesce turns a NULL ParentId into 'none', so one string checks both the name and the missing
  // parent.
  EXPECT_EQ(Sql("SELECT Category || '|' || coalesce(ParentId::text, 'none') FROM qmCategories WHERE Id = " +
                std::to_string(*id)),
            "Networking|none");

  // The same answers object is reused: the step queued here answers the next dialog, which is
  // opened by the second call.
  answers.Then(TypeAndOk("Switches"));
  const std::optional<std::int32_t> child = NewArticleCategory(desk_, *id);
  ASSERT_TRUE(child);
  EXPECT_EQ(Sql("SELECT ParentId FROM qmCategories WHERE Id = " + std::to_string(*child)), std::to_string(*id));
}

TEST_F(HelpdeskDialogsTest, RenameRefusesABlankNameAndCancelKeepsTheOldOne) {
  QString name = "Old name";
  ModalAnswers answers;
  QString title;
  // The lambda records the title and checks the prefilled name before typing a single space. The
  // refusal message is therefore the second modal and "Hardware" the third.
  answers
      .Then([&](QWidget* dialog) {
        title = dialog->windowTitle();
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtName")->text(), "Old name");
        TypeAndOk(" ")(dialog);
      })
      .ThenOk()
      .Then(TypeAndOk("Hardware"));
  EXPECT_TRUE(AskNewName(desk_, RenameKind::kCategory, name));
  EXPECT_EQ(title, "Rename Category");
  EXPECT_EQ(name, "Hardware");

  answers.Then([](QWidget* dialog) { Click(dialog, "btnCancel"); });
  // Cancel makes AskNewName answer false and leaves the passed name untouched.
  EXPECT_FALSE(AskNewName(desk_, RenameKind::kFolder, name));
  EXPECT_EQ(name, "Hardware");
}

TEST_F(HelpdeskDialogsTest, MergeNeedsAChosenHelpcall) {
  const std::string call = Sql(
      "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, 'Merge me', 0, 3) "
      "RETURNING Id");
  ModalAnswers answers;
  // OK with nothing chosen brings up the explanation, ThenOk closes it, and Cancel ends the
  // wizard. So exactly one message is said and no target comes back.
  answers.Then([](QWidget* wizard) { Click(wizard, "btnOK"); }).ThenOk().Then([](QWidget* wizard) {
    Click(wizard, "btnCancel");
  });
  EXPECT_FALSE(AskMergeTarget(desk_));
  ASSERT_EQ(answers.Said().size(), 1);
  EXPECT_TRUE(answers.Said().front().startsWith("The helpcall Merge Wizard will merge"));

  answers.Then([&](QWidget* wizard) {
    auto* box = wizard->findChild<QComboBox*>("cboHelpcall");
    // The entry is found by its shown text, which is the call's Id from the box's first column.
    box->setCurrentIndex(box->findText(QString::fromStdString(call)));
    Click(wizard, "btnOK");
  });
  // The id comes back from the SQL as text, so std::stoi turns it into the key AskMergeTarget
  // should answer.
  EXPECT_EQ(AskMergeTarget(desk_), std::stoi(call));
}

}  // namespace
}  // namespace vex::client::testing
