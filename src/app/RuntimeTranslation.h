#pragma once
// Translating windows while the program runs, through the program-wide dictionary
// TranslationManager. Each routine does nothing while the dictionary is empty or
// its argument is missing.
//
// The captions translated are exactly those of the caption kinds of the platform's
// controls: a Label, Button (BitBtn), SpeedButton, CheckBox, RadioButton, GroupBox,
// TabSheet, a LabeledEdit's label, and a menu item (an action shown in a menu or a
// menu bar); besides them every control's hint and the colour names of a colour
// box. An edit's text, a Panel's caption, a ToolButton's caption and every other
// control are left alone.
//
// A caption that the window makes at run time from a pattern and values ("Route:
// %1 points") is set with SetCaptionPattern: the translation of the window makes it
// again from the pattern in the new language instead of looking the whole text up.
#include <QString>
#include <QStringList>

class QAction;
class QObject;
class QWidget;

namespace plat {
class ConvertError;
}

// The window's title, then every control the window holds. Other windows that
// have this one as their parent are windows of their own and are not visited.
void TranslateForm(QWidget* form);
// The component when it is of a caption kind, then each of its children.
void TranslateControlTree(QObject* component);
// The item, then each of its sub-items.
void TranslateMenuItem(QAction* item);

// The text in the current language; the text itself while there is no dictionary.
QString TranslatedText(const QString& english);
// Sets the caption of a label or button to the pattern in the current language with
// %1, %2... replaced by the values in turn, and keeps pattern and values with the
// control for the next translation of its window.
void SetCaptionPattern(QWidget* control, const QString& pattern, const QStringList& values = {});
// The message of a conversion error in the current language.
QString TranslatedMessage(const plat::ConvertError& error);
