#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Ostrevan");
    QMainWindow w;
    w.setWindowTitle("Ostrevan");
    w.resize(987, 541);
    w.show();
    return app.exec();
}
