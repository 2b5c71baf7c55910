#pragma once
// Runs a step once a modal window is up: exec() blocks the test until something answers it.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace TestModal {

inline void WhenModal(std::function<void(QWidget* dialog)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            fn(modal);
        }
    });
    timer->start();
}

} // namespace TestModal
