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
// A text that the window makes at run time from a pattern and values ("Route: %1
// points") or from its own state and the language in use is set with
// SetCaptionPattern, SetRuntimeCaption or SetPanelPattern: the translation of the
// window makes it again in the new language instead of looking the whole text up.
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QObject;
class QWidget;

namespace plat {
class ConvertError;
class StatusBar;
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
// Sets the caption of a label or button to what `make` gives now and keeps `make`
// with the control: each translation of its window makes the caption again (texts
// chosen by the language code, such as a Turkish twin, rather than looked up).
void SetRuntimeCaption(QWidget* control, std::function<QString()> make);
// A status-bar panel's text from a pattern and values, made again by each
// translation of the bar's window until the panel gets a plain text.
void SetPanelPattern(plat::StatusBar* bar, int index, const QString& pattern, const QStringList& values = {});
// The message of a conversion error in the current language.
QString TranslatedMessage(const plat::ConvertError& error);
