#pragma once

#include <QString>

namespace seven {

// The program's title: the program file's name without directory and
// without anything from its first ".", lower case after the first letter.
QString TitleFromProgramPath(QString const& path);

}
