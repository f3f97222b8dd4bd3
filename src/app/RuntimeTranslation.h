#pragma once
// Translating windows while the program runs, through the program-wide dictionary
// TranslationManager. Each routine does nothing while the dictionary is empty or
// its argument is missing.
//
// The captions translated are exactly those of the caption kinds of the platform's
// controls: a Label, Button (BitBtn), SpeedButton, CheckBox, RadioButton, GroupBox,
// TabSheet, a LabeledEdit's label, and a menu item (an action shown in a menu or a
// menu bar). An edit's text, a Panel's caption, a ToolButton's caption and every
// other control are left alone.
class QAction;
class QObject;
class QWidget;

// The window's title, then every control the window holds. Other windows that
// have this one as their parent are windows of their own and are not visited.
void TranslateForm(QWidget* form);
// The component when it is of a caption kind, then each of its children.
void TranslateControlTree(QObject* component);
// The item, then each of its sub-items.
void TranslateMenuItem(QAction* item);
