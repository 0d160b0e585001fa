/*
 * Makes a title from a path: "/opt/xCLOCK.real" gives "xclock", "/opt/SEVEN" gives "Seven".
 */
#include "platform/startup/TitleFromProgramPath.h"

#include <QFileInfo>

namespace seven {

QString TitleFromProgramPath(QString const& path)
{
    QString const name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

}
