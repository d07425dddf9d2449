#pragma once

#include <QString>
#include <QWidget>
#include <any>
#include <functional>

#include <qcorotask.h>

namespace dorvane::app {

// Opens a page on top of `from`'s: the route `location` with `extra` when
// `from` has a router, else the page that `page` makes on `from`'s
// navigator. Completes with what the page is closed with; empty when it is
// left without a result, goes with its navigator, or there is nowhere to
// open it.
QCoro::Task<std::any> pushPage(QWidget* from, QString location, std::any extra,
                               std::function<QWidget*()> page);

// Closes the page that holds `screen`, handing `result` to whoever opened
// it. Nothing happens when that page is not the one on top (or there is no
// navigator); answers whether it closed.
bool closePageOf(QWidget* screen, std::any result = {});

// Whether the page that holds `screen` can be closed (something lies below it).
bool canClosePageOf(const QWidget* screen);

}  // namespace dorvane::app
