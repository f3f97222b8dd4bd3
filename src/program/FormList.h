#pragma once
// The program's windows and the one place that creates and frees them.
//
// Every window is created once, in list order; the first becomes the main window
// and is the owner of the others. A window's constructor sets its program-wide
// reference as its first statement, so while a window is constructed the
// references of the windows after it are still empty. Windows whose description
// marks them visible are shown as soon as they exist (their show handler runs
// then, while later windows do not exist yet).
#include <QWidget>
#include <utility>
#include <functional>
#include <string>
#include <vector>

struct FormSlot {
    std::string name;                                // component name, e.g. "Navset"
    std::function<QWidget*(QWidget* owner)> create;  // constructs the window
    std::function<QWidget*()> reference;             // its program-wide reference
    std::function<void()> clearReference;            // empties that reference
    bool visibleAtCreation = false;
};

// The 17 windows of the program in their order of creation.
const std::vector<FormSlot>& ProgramForms();

// Owns the windows of one run. Frees them in reverse order of creation and empties
// their references when it is destroyed.
class ProgramWindows {
public:
    explicit ProgramWindows(std::vector<FormSlot> forms);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Creates every window in order; afterEach(i) runs once window i exists (and
    // is shown when it is visible at creation). An exception from a constructor
    // stops the creation and propagates; the windows created so far remain owned.
    void createAll(const std::function<void(size_t)>& afterEach = {});

    QWidget* mainWindow() const { return m_created.empty() ? nullptr : m_created.front(); }
    size_t createdCount() const { return m_created.size(); }

private:
    std::vector<FormSlot> m_forms;
    std::vector<QWidget*> m_created;
};
