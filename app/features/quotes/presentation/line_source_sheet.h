#pragma once

#include <qcorotask.h>
#include <QWidget>
#include <optional>

namespace dorvane::app {

// Where a new line of the quote comes from.
enum class LineSource { catalogue, custom };

// The sheet that asks where a new line comes from: the catalogue or a
// custom line. It closes with the source tapped.
class LineSourceSheet : public QWidget {
    Q_OBJECT
public:
    explicit LineSourceSheet(QWidget* parent = nullptr);

    // Opens the sheet over `anchor`'s window; nothing when it is dismissed.
    static QCoro::Task<std::optional<LineSource>> show(QWidget* anchor);
};

}  // namespace dorvane::app
