#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace seven::test {

// While it lives, every message box the program shows is noted as it comes up
// and answered with its Ok button, as a user would answer it; the box itself
// is Qt's own, shown the way the program shows it. Made inside a run that
// makes its own application object, it may outlive that object.
class MessageBoxes final : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon { QMessageBox::NoIcon };
        QMessageBox::StandardButtons buttons;
        bool modal { false };
    };

    // onShown runs as each box comes up, before it is answered.
    explicit MessageBoxes(std::function<void(Box const&)> onShown = {});
    ~MessageBoxes() override;

    std::vector<Box> const& Shown() const { return m_shown; }
    void Clear() { m_shown.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(Box const&)> m_onShown;
    std::vector<Box> m_shown;
};

}
