#pragma once
// The controls windows are built from. Each is a thin Qt widget that keeps the
// change-event rules the program relies on:
//  - an edit, memo or check box that the program sets runs its change handler as
//    if the operator had changed it (a check box only when its state changes; an
//    edit only when its text changes);
//  - a combo box runs its change handler only on the operator's change;
//  - Click() runs a button's click handler directly, also on a disabled button.
// Handlers are plain std::function members, empty by default.
//
// Each kind is a class of its own so that code walking a window (the run-time
// translation) can tell the kinds apart exactly: a Label is not a Panel's caption,
// a SpeedButton is not a ToolButton.
#include "platform/Color.h"
#include "widgets/Memo.h"
#include "platform/MouseCodes.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

namespace plat {

// A caption shown as plain text ("<New Profile>" is not markup).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    Label(const QString& caption, QWidget* parent = nullptr);
};

// A push button. Enter never presses it by default (autoDefault off).
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    Button(const QString& caption, QWidget* parent = nullptr);

    std::function<void()> OnClick;
    // Runs OnClick as a click by the program does: also when disabled or hidden.
    void Click();

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};

// A button with a picture; otherwise a Button.
class BitBtn : public Button {
    Q_OBJECT
public:
    using Button::Button;
};

// A small button that never takes the keyboard focus from the control being
// edited (the keypad's keys). Flat means it shows no border until hovered.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    SpeedButton(const QString& caption, QWidget* parent = nullptr);

    std::function<void()> OnClick;
    void Click();

    void setFlat(bool flat) { setAutoRaise(flat); }
    bool isFlat() const { return autoRaise(); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};

// A tool-bar button. Its Down state is set by the program only; an operator's
// click runs OnClick and leaves the Down state as it is.
class ToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolButton(QWidget* parent = nullptr);
    ToolButton(const QString& caption, QWidget* parent = nullptr);

    std::function<void()> OnClick;
    void Click();

    void setDownState(bool down) { setChecked(down); }
    bool downState() const { return isChecked(); }

protected:
    void nextCheckState() override {}
};

// OnClick runs whenever the checked state changes, by the operator or the program.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    CheckBox(const QString& caption, QWidget* parent = nullptr);

    std::function<void()> OnClick;
};

// OnClick runs whenever the button becomes checked, by the operator or the
// program. Radio buttons with the same parent exclude each other.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent = nullptr);
    RadioButton(const QString& caption, QWidget* parent = nullptr);

    std::function<void()> OnClick;
};

// A framed group with a caption; setColor fills its background.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr);
    GroupBox(const QString& caption, QWidget* parent = nullptr);

    void setColor(TColor color);
    TColor color() const { return m_color; }

private:
    TColor m_color = clBtnFace;
};

// A panel: a plain area with an optional centred caption that it paints itself,
// and an optional background colour. The caption is no child control.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void setColor(TColor color);
    TColor color() const { return m_color; }
    // Raised bevel (the default) or none.
    void setBevel(bool raised);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    TColor m_color = clBtnFace;
};

// A one-line edit. OnChange runs whenever the text changes, by the operator or by
// setText; setting the same text again runs nothing.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    std::function<void()> OnChange;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnExit; // the edit lost the keyboard focus

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// An edit with a caption label above it. Only the label is a caption; the edit's
// text is data. The edit is reached through edit() (its OnChange, OnDblClick...).
class LabeledEdit : public QWidget {
    Q_OBJECT
public:
    explicit LabeledEdit(QWidget* parent = nullptr);
    LabeledEdit(const QString& caption, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    Edit* edit() const { return m_edit; }
    QString labelText() const { return m_label->text(); }
    void setLabelText(const QString& caption) { m_label->setText(caption); }
    QString text() const { return m_edit->text(); }
    void setText(const QString& text) { m_edit->setText(text); }

private:
    QLabel* m_label;
    Edit* m_edit;
};

// A combo box whose OnChange runs only when the operator picks an item or types
// into it, never when the program changes it.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::function<void()> OnChange;

    // An editable combo box also runs OnChange for every text the operator types.
    // (Call this one, not QComboBox's, so that typing is seen.)
    void setEditable(bool editable);

    // The text shown. Setting it selects the item with that text; on a list that
    // cannot be edited, a text that is no item shows nothing (index -1), on an
    // editable one it is shown as typed.
    QString text() const { return currentText(); }
    void setText(const QString& text);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }

private:
    QLineEdit* m_typingEdit = nullptr;
};

class PageControl;

// One page of a PageControl. Disabling a sheet disables its controls while its tab
// can still be selected.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    QString caption() const;
    void setCaption(const QString& caption);
    PageControl* pageControl() const { return m_pages; }

private:
    friend class PageControl;
    TabSheet(PageControl* pages);
    PageControl* m_pages;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Appends a sheet with that tab caption; the control owns it.
    TabSheet* addSheet(const QString& caption);
    TabSheet* sheet(int index) const;
    TabSheet* activePage() const;
    void setActivePage(TabSheet* sheet) { setCurrentWidget(sheet); }
};

} // namespace plat
