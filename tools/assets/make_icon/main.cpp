// Writes the program's icon: one 32 x 32 picture of sixteen colours, as an indexed PNG.

#include "SlotMachineIcon.h"

#include <QImage>
#include <QImageWriter>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTPUT.png\n";
        return 2;
    }
    QImage const icon = seven::SlotMachineIcon::Draw();
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "png");
    if (!writer.write(icon)) {
        std::cerr << "make_icon: " << writer.errorString().toStdString() << '\n';
        return 1;
    }
    std::cout << argv[1] << ": " << icon.width() << " x " << icon.height() << ", "
              << icon.colorCount() << " colours\n";
    return 0;
}
