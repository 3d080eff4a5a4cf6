// The program in English: every text a user can read, in every window, editor and box,
// has its translation; the language is the user's choice from the next start; and the
// saved file is the same in either language.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include <set>

#include "model/base.h"
#include "run_tool.h"
#include "ui/link_controller.h"
#include "ui/file_controller.h"
#include "ui/compare_window.h"
#include "ui/find_window.h"
#include "ui/operations_window.h"
#include "ui/program_settings.h"
#include "window_fixture.h"

namespace zr {
namespace {

using test::Click;

// Where a text with Cyrillic letters shows, as "what: text".
class CyrillicTexts {
 public:
  // Goes from the texts common to all widgets to those of particular classes. The casts are
  // separate ifs and not a chain, so a widget that matches several is checked by each; a text met
  // twice lands in the set once.
  void Widget(QWidget* widget) {
    const QString name = widget->metaObject()->className() + QString(" ") + widget->objectName();
    for (const QString& text : {widget->windowTitle(), widget->toolTip(), widget->statusTip(), widget->whatsThis(),
                                widget->accessibleName(), widget->accessibleDescription()}) {
      Check(name, text);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) Check(name, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) Check(name, button->text());
    if (auto* box = qobject_cast<QGroupBox*>(widget)) Check(name, box->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) Check(name, edit->placeholderText());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) Check(name, tabs->tabText(i));
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) Check(name, combo->itemText(i));
    }
    // Table, tree and list widgets keep their texts in a model and not in child widgets, so the
    // walk goes through the model, starting from the invalid index that stands for its root.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) Model(name, *view->model(), {});
    if (auto* graphics = qobject_cast<QGraphicsView*>(widget); graphics && graphics->scene()) {
      // Items of a scene are not widgets, so findChildren cannot reach them. QGraphicsItem is not
      // a QObject either, which is why these casts are dynamic_cast and the others qobject_cast.
      for (QGraphicsItem* item : graphics->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) Check(name, text->text());
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) Check(name, text->toPlainText());
      }
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) Check(name, menu->title());
    // Actions are not widgets and would be missed by a walk over child widgets alone. A submenu
    // hangs on its action, so it is entered from here; one that is also met as a child adds
    // nothing new to the set.
    for (QAction* action : widget->actions()) {
      for (const QString& text : {action->text(), action->toolTip(), action->statusTip()}) Check(name + " action", text);
      if (action->menu()) Widget(action->menu());
    }
  }
  void Tree(QWidget* top) {
    Widget(top);
    // findChildren already descends through all levels, so each child gets Widget and not Tree. It
    // leaves out the top widget itself, which is why that one is checked separately first.
    for (QWidget* child : top->findChildren<QWidget*>()) Widget(child);
  }
  const std::set<std::string>& found() const { return found_; }

 private:
  void Check(const QString& where, const QString& text) {
    // U+0400 to U+04FF is the Unicode block Cyrillic, so a single Russian letter inside an English
    // text is enough to report it. Static, so the pattern is compiled once for the thousands of
    // calls.
    static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
    if (text.contains(cyrillic)) found_.insert((where + ": " + text).toStdString());
  }
  // Headers and the first rows of every level (a list of 500 messages says it once).
  void Model(const QString& where, const QAbstractItemModel& model, const QModelIndex& parent) {
    // Goes down recursively: a level with no columns or rows ends the descent, and at most rows 0
    // to 11 of a level are read. Only column 0 is followed down, since that is where Qt's item
    // models hang child rows.
    for (int c = 0; c < model.columnCount(parent); ++c) {
      Check(where, model.headerData(c, Qt::Horizontal).toString());
      for (int r = 0; r < std::min(model.rowCount(parent), 12); ++r) {
        const QModelIndex index = model.index(r, c, parent);
        Check(where, index.data().toString());
        Check(where, index.data(Qt::ToolTipRole).toString());
        if (c == 0) Model(where, model, index);
      }
    }
  }
  std::set<std::string> found_;
};

// The language and the installed translators belong to the whole process and not to one window.
// The fixture therefore puts both back after each test; otherwise the tests that run next and
// compare Russian captions would see English ones.
class EnglishTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Qt's own Russian texts out of the way, as the program does in English.
    qtTranslators_ = qApp->findChildren<QTranslator*>();
    // removeTranslator only takes a translator out of use and does not delete it, so the pointers
    // kept in the list can be installed again in TearDown.
    for (QTranslator* translator : qtTranslators_) QCoreApplication::removeTranslator(translator);
  }
  void TearDown() override {
    SetLanguage(Language::Russian);
    for (QTranslator* translator : qtTranslators_) QCoreApplication::installTranslator(translator);
    WindowTest::TearDown();
  }
  // What the program does at start.
  static void StartLanguage() { SetLanguage(ui::ProgramSettings().StartLanguage()); }
  // The caption has to be in the language the window shows now: "English" from a Russian window,
  // "As in the system" from an English one. Asking for a checkable action passes over any other
  // action with the same text.
  static void ChooseInMenu(ui::MainWindow& window, const QString& caption) {
    for (QAction* action : window.findChildren<QAction*>()) {
      if (action->text() == caption && action->isCheckable()) {
        action->trigger();
        return;
      }
    }
    ADD_FAILURE() << "no language " << caption.toStdString();
  }
  // Makes the root, its children and one table inside each group current in turn, so that the walk
  // over the windows afterwards also meets what the main window shows for them.
  static void SelectEveryKindOfTable(ui::MainWindow& window) {
    QTreeWidgetItem* root = Root(window);
    window.zr_treeview->setCurrentItem(root);
    for (int i = 0; i < root->childCount(); ++i) {
      window.zr_treeview->setCurrentItem(root->child(i));
      if (root->child(i)->childCount() > 0) window.zr_treeview->setCurrentItem(root->child(i)->child(1));
    }
  }

  QList<QTranslator*> qtTranslators_;
};

// Texts are gathered from many places into one set and compared once, with an empty set, so a
// failure prints all the untranslated texts together with the widgets that hold them.
TEST_F(EnglishTest, EveryTextOfEveryWindowEditorAndBoxHasItsTranslation) {
  QSettings("MERO", "ZRconfig").setValue("Language", "en");
  StartLanguage();
  const std::string other = (dir / "other.zrc").string();
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"new", other}).exit, 0);
  // One value away from a new base, so the comparison further down has exactly one row to show.
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", other, "SYSPARAM", "DTMFLenMs", "120"}).exit, 0);

  auto window = StartWithSimulator();
  CyrillicTexts texts;
  // A box made on the spot: the language choice says when it takes effect.
  script.Then([&](QDialog* d) {
    // The walk comes before the click, because the click ends the box and its texts with it.
    texts.Tree(d);
    Click(d, "OK");
  });
  ChooseInMenu(*window, "English");
  // A read in the operations window, with its rows, statuses and summary.
  window->link->connectButton->trigger();
  ASSERT_TRUE(window->connected());
  window->zr_treeview->ToggleNodeMark(window->zr_treeview->NodeOf(window->base()->FindTable("SYSPARAM")));
  window->zr_treeview->ToggleNodeMark(window->zr_treeview->NodeOf(window->base()->FindTable("MENU(1)")));
  script.Then([&](QDialog* d) {
    auto& run = static_cast<ui::Tfrm_read&>(*d);
    Click(d, "Start reading");
    // Waits for the end of the run before the walk: the statuses of the rows and the summary have
    // their final texts only then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.state() != RunState::Busy; }, 60000));
    EXPECT_EQ(run.state(), RunState::ReadComplete);
    texts.Tree(d);
    Click(d, "Done");
  });
  window->link->read->trigger();
  EXPECT_TRUE(script.done());

  SelectEveryKindOfTable(*window);
  window->mn_Check->trigger();
  window->mn_Flow->trigger();
  window->mn_Find->trigger();
  // A search has to find something, or the result table would be empty and its cells would go
  // unchecked.
  QTest::keyClicks(window->frm_find->ed_find, "1");
  EXPECT_GT(window->frm_find->grd->rowCount(), 0);
  dialogs.openNames = {other};
  window->file->compare->trigger();
  EXPECT_EQ(window->frm_compare->grd->rowCount(), 1);
  window->mn_History->trigger();
  // topLevelWidgets also returns windows that are hidden at the moment, so they are walked too.
  for (QWidget* top : QApplication::topLevelWidgets()) texts.Tree(top);

  EXPECT_EQ(texts.found(), std::set<std::string>{});
  // The walk looks where the texts are: the same walk in Russian finds them.
  SetLanguage(Language::Russian);
  auto russian = Start();
  CyrillicTexts inRussian;
  inRussian.Tree(russian.get());
  // Guards against an empty result for the wrong reason: if Widget stopped finding texts, the
  // English check above would still pass, but this lower bound would not be reached.
  EXPECT_GT(inRussian.found().size(), 200u);
}

TEST_F(EnglishTest, TheLanguageChosenTakesEffectAtTheNextStartAndTheFileStaysTheSame) {
  // No choice kept: the system's language (Russian in the tests).
  StartLanguage();
  auto window = Start();
  EXPECT_EQ(window->menuBar()->actions().front()->text().toStdString(), "&Файл");
  // Steps are queued before the action that opens the box: the box is modal, so the trigger
  // returns only after the step has answered it.
  script.Then([&](QDialog* d) {
    EXPECT_EQ(static_cast<QMessageBox*>(d)->text().toStdString(),
              "Язык интерфейса сменится при следующем запуске программы.");
    Click(d, "OK");
  });
  ChooseInMenu(*window, "English");
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("Language").toString(), "en");
  EXPECT_EQ(window->menuBar()->actions().front()->text().toStdString(), "&Файл");  // not before a restart
  std::filesystem::create_directories(dir / "ru");
  // The two languages save under the same file name in different folders, which keeps the name
  // itself out of the comparison of the bytes.
  dialogs.saveNames = {(dir / "ru" / "site.zrc").string()};
  window->file->saveAs->trigger();
  window.reset();

  StartLanguage();
  window = Start();
  EXPECT_EQ(window->menuBar()->actions().front()->text().toStdString(), "&File");
  EXPECT_EQ(Root(*window)->text(0).toStdString(), "Configuration base: noname.zrc");
  std::filesystem::create_directories(dir / "en");
  dialogs.saveNames = {(dir / "en" / "site.zrc").string()};
  window->file->saveAs->trigger();
  EXPECT_EQ(test::ReadWhole(dir / "en" / "site.zrc"), test::ReadWhole(dir / "ru" / "site.zrc"));
  // A base saved in Russian opens and saves again unchanged in English.
  dialogs.openNames = {(dir / "ru" / "site.zrc").string()};
  window->file->open->trigger();
  EXPECT_EQ(Root(*window)->text(0).toStdString(), "Configuration base: site.zrc");
  ASSERT_TRUE(window->base()->FindTable("MENU(2)")->FindField("Desc")->SetValue("Склад"));
  window->file->save->trigger();
  // The same change is made on the other copy by the command line tool, so the equality below
  // covers a Cyrillic value written by the English window and by the tool.
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", (dir / "en" / "site.zrc").string(), "MENU(2)", "Desc", "Склад"}).exit, 0);
  EXPECT_EQ(test::ReadWhole(dir / "en" / "site.zrc"), test::ReadWhole(dir / "ru" / "site.zrc"));

  script.Then([&](QDialog* d) { Click(d, "OK"); });
  ChooseInMenu(*window, "As in the system");
  // Following the system is kept as the absence of the setting and not as a value of its own; the
  // next start then finds no choice and takes the system's language.
  EXPECT_FALSE(QSettings("MERO", "ZRconfig").contains("Language"));
  window.reset();
  StartLanguage();
  EXPECT_EQ(CurrentLanguage(), Language::Russian);
}

}  // namespace
}  // namespace zr
