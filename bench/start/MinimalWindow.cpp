// The reference for the start benchmark: the least a Qt Widgets program does
// to show one window with a line of text.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Co chcete udělat?"));
    window.setWindowTitle(QStringLiteral("Tessaro"));
    window.resize(433, 260);
    window.show();
    return QApplication::exec();
}
