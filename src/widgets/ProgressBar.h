#pragma once
// A progress bar with a position between its minimum and maximum (0 and 100 by
// default). A position outside the range is held at the nearer end. It shows
// no percentage text.
#include <QProgressBar>

namespace plat {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    int position() const { return value(); }
    void setPosition(int position);
};

} // namespace plat
