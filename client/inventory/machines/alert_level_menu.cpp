/*
 * Builds the "Set Alert Level" menu with two checkable actions whose captions follow the language.
 */
#include "client/inventory/machines/alert_level_menu.h"

namespace vex::client {

AlertLevelMenu MakeAlertLevelMenu(QWidget* parent, Captions& captions) {
  auto* menu = new QMenu(parent);
  captions.Add([menu](const QString& text) { menu->setTitle(text); }, QT_TRANSLATE_NOOP("Machines", "Set Alert Level"));
  QAction* same_as_machine = menu->addAction(QString());
  QAction* ignore = menu->addAction(QString());
  captions.Add(same_as_machine, QT_TRANSLATE_NOOP("Machines", "Same as machine"));
  captions.Add(ignore, QT_TRANSLATE_NOOP("Machines", "Ignore"));
  // The two actions are not grouped and neither is ticked here, so the caller decides which one
  // shows ticked.
  for (QAction* level : {same_as_machine, ignore}) level->setCheckable(true);
  return {menu, same_as_machine, ignore};
}

}  // namespace vex::client
