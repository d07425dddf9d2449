#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <functional>

#include "app/app.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/date_picker_dialog.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/domain/customer.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/quote_item.h"
#include "app/core/domain/service_form.h"
#include "app/core/services/clock.h"
#include "app/core/theme/app_theme.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/customers/presentation/customer_dialog.h"
#include "app/features/notifications/presentation/notifications_sheet.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/products/data/product_repository.h"
#include "app/features/products/domain/product.h"
#include "app/features/products/presentation/product_dialog.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/presentation/customer_picker_sheet.h"
#include "app/features/quotes/presentation/item_dialogs.h"
#include "app/features/quotes/presentation/product_picker_sheet.h"
#include "app/features/quotes/presentation/voice_quote_sheet.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "platform/router/router.h"
#include "platform/system/platform_brightness.h"
#include "tests/support/app_world.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Starts a task that shows an overlay and lets it run on its own.
template <typename T>
void detach(QCoro::Task<T> task) {
    runDetached(
        [](QCoro::Task<T> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task)),
        QStringLiteral("overlay: "));
}

// How much of two pictures of one size differs, as the share of pixels that
// differ by more than a trace of anti-aliasing in the worst 32 x 32 tile: a
// stale icon or a stale line of text is small beside a whole panel, but not
// beside its tile.
double worstTileDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    constexpr int kTile = 32;
    double worst = 0;
    for (int top = 0; top < x.height(); top += kTile) {
        for (int left = 0; left < x.width(); left += kTile) {
            const QRect tile = QRect(left, top, kTile, kTile).intersected(x.rect());
            int differing = 0;
            for (int row = tile.top(); row <= tile.bottom(); ++row) {
                const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
                const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
                for (int col = tile.left(); col <= tile.right(); ++col) {
                    const int d = qMax(qMax(qAbs(qRed(p[col]) - qRed(q[col])),
                                            qAbs(qGreen(p[col]) - qGreen(q[col]))),
                                       qAbs(qBlue(p[col]) - qBlue(q[col])));
                    if (d > 40)
                        ++differing;
                }
            }
            worst = qMax(worst, double(differing) / double(tile.width() * tile.height()));
        }
    }
    return worst;
}

// The pixels inside `box` that stand out from `ground`.
int pixelsStandingOut(const QImage& image, const QRect& box, QRgb ground) {
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = box.top(); row <= box.bottom() && row < x.height(); ++row) {
        for (int col = box.left(); col <= box.right() && col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const int d = qMax(qMax(qAbs(qRed(p) - qRed(ground)), qAbs(qGreen(p) - qGreen(ground))),
                               qAbs(qBlue(p) - qBlue(ground)));
            if (d > 80)
                ++count;
        }
    }
    return count;
}

// A differing share above this in any tile is a stale colour; a picture of
// the same thing in the same theme differs in none.
constexpr double kStaleTile = 0.02;

enum class Switch { Preferences, Desktop };

struct OverlayCase {
    const char* name;
    std::function<void(QWidget* anchor)> open;
};

// A screen of the app: `open` goes there in a started app and waits until
// its data shows.
struct ScreenCase {
    const char* name;
    std::function<void(test::AppWorld& world)> open;
    QSize size = QSize(1280, 720);
    // Scrolled to its end: what a long page shows below the fold.
    bool toEnd = false;
};

// Monday, 2 June 2025, 10:30 in Istanbul: what the screens count days from.
const QTimeZone kIstanbul(QByteArrayLiteral("Europe/Istanbul"));
const QDateTime kNow(QDate(2025, 6, 2), QTime(10, 30), kIstanbul);

// Overlays and snack bars shown in the light theme and left on screen while
// the theme turns dark, by the app's preference or by the desktop's, against
// the same ones shown afresh in the dark theme.
class ThemeSwitchTest : public ::testing::TestWithParam<Switch> {
protected:
    void SetUp() override {
        // A caret that blinks would make two pictures of one field differ.
        m_flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        world.signInMember();
        world.start(QStringLiteral("/dashboard"));
        world.setLanguage(QStringLiteral("en"));
    }
    void TearDown() override {
        platform::PlatformBrightness::instance().setOverride(std::nullopt);
        QApplication::setCursorFlashTime(m_flashTime);
    }

    void toLight() {
        if (GetParam() == Switch::Preferences) {
            world.setTheme(ThemeMode::Light);
        } else {
            platform::PlatformBrightness::instance().setOverride(false);
            world.setTheme(ThemeMode::System);
        }
        ASSERT_EQ(world.app().brightness(), Brightness::Light);
    }
    void toDark() {
        if (GetParam() == Switch::Preferences)
            world.setTheme(ThemeMode::Dark);
        else
            platform::PlatformBrightness::instance().setOverride(true);
        ASSERT_TRUE(test::waitUntil([&] { return world.app().brightness() == Brightness::Dark; }));
        test::settleLayout(&world.app());
    }
    QString shot(const char* name, const char* stage) const {
        return QStringLiteral("theme-switch/%1-%2-%3")
            .arg(QString::fromLatin1(name),
                 GetParam() == Switch::Preferences ? QStringLiteral("preferences")
                                                   : QStringLiteral("desktop"),
                 QString::fromLatin1(stage));
    }

    QWidget* anchor() { return world.app().router().view(); }

    void closeAll() {
        while (AppOverlay* top = AppOverlay::topmost())
            top->close();
        ASSERT_TRUE(test::waitUntil([] { return AppOverlay::topmost() == nullptr; }));
    }

    // The overlay's panel, opened in light and left open while the theme
    // turns dark, against the same panel opened in dark.
    double switchedAgainstFresh(const OverlayCase& c) {
        toLight();
        c.open(anchor());
        EXPECT_TRUE(test::waitUntil([] { return AppOverlay::topmost() != nullptr; })) << c.name;
        test::settleLayout(&world.app());
        world.screenshot(shot(c.name, "light"));
        toDark();
        // The panel alone: a stale colour is not drowned by the page around it.
        const QImage switched =
            test::saveScreenshot(AppOverlay::topmost()->panel(), shot(c.name, "switched"));
        closeAll();
        c.open(anchor());
        EXPECT_TRUE(test::waitUntil([] { return AppOverlay::topmost() != nullptr; })) << c.name;
        test::settleLayout(&world.app());
        const QImage fresh =
            test::saveScreenshot(AppOverlay::topmost()->panel(), shot(c.name, "fresh"));
        closeAll();
        return worstTileDifference(switched, fresh);
    }

    // A fresh app at the fixed hour, showing the screen of `c`.
    void startOn(const ScreenCase& c) {
        world.start(QStringLiteral("/dashboard"),
                    {clockProvider.overrideWithValue(AppClock::fixed(kNow, kIstanbul))}, c.size);
        c.open(world);
        test::settleLayout(&world.app());
        // Styled and laid out once more in the same theme, as a change of
        // theme styles and lays it out: a page built at start may keep a
        // scroll bar, a cut card or a button not yet placed until then, and
        // that shift of the page would drown a colour left behind.
        AppTheme::apply(AppTheme::current());
        world.app().resize(c.size + QSize(0, 1));
        test::settleLayout(&world.app());
        world.app().resize(c.size);
        test::settleLayout(&world.app());
    }

    // The window's picture once it has stopped changing (a scroll bar that
    // comes and goes while the data lands, a card that grows in), so that
    // only a colour left behind tells two pictures apart.
    QImage stillPicture(const ScreenCase& c, const char* stage) {
        // At the end of the page as it is long now: a page may be a little
        // longer in one theme than in the other.
        if (c.toEnd) {
            for (QScrollArea* area : world.app().findChildren<QScrollArea*>()) {
                if (area->isVisible())
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            }
            test::settleLayout(&world.app());
        }
        QImage last = world.app().grab().toImage();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            QTest::qWait(150);
            const QImage now = world.app().grab().toImage();
            if (now == last)
                break;
            last = now;
        }
        return world.screenshot(shot(c.name, stage));
    }

    // The whole window on the screen, opened in light and left open while
    // the theme turns dark, against the same screen opened in a fresh app
    // in dark.
    double screenSwitchedAgainstFresh(const ScreenCase& c) {
        toLight();
        startOn(c);
        world.screenshot(shot(c.name, "light"));
        toDark();
        const QImage switched = stillPicture(c, "switched");
        startOn(c);
        const QImage fresh = stillPicture(c, "fresh");
        return worstTileDifference(switched, fresh);
    }

    test::AppWorld world;
    int m_flashTime = 0;
};

Customer customer(const QString& name) {
    Customer c;
    c.id = name.toLower();
    c.name = name;
    return c;
}

Product product(const QString& name) {
    Product p;
    p.id = name.toLower();
    p.name = name;
    p.unitPriceMinor = 125000;
    p.currency = QStringLiteral("TRY");
    p.taxBasisPoints = 2000;
    return p;
}

// Every kind of in-window overlay that a theme change can find open.
const std::vector<OverlayCase>& overlayCases() {
    static const std::vector<OverlayCase> cases{
        {"customer-dialog", [](QWidget* a) { CustomerDialog::show(a, std::nullopt); }},
        {"product-dialog", [](QWidget* a) { ProductDialog::show(a, std::nullopt); }},
        {"custom-item-dialog", [](QWidget* a) { detach(CustomItemDialog::show(a, 2000)); }},
        {"item-edit-dialog",
         [](QWidget* a) {
             const QuoteItem item{QuoteItem::newId(), "Boya", "",  2500, "m2", 1999,
                                  DiscountType::none, 0,      2000};
             detach(ItemEditDialog::show(a, item, QStringLiteral("TRY"), QStringLiteral("20")));
         }},
        // Buttons with icons, painted in the theme's colours.
        {"alert-dialog",
         [](QWidget* a) {
             showAlertDialog(
                 a, QStringLiteral("Send quote"), QStringLiteral("The quote goes to the customer."),
                 {DialogAction{QStringLiteral("Cancel"), false, DialogAction::Style::Text,
                               QString(), QStringLiteral("close")},
                  DialogAction{QStringLiteral("Send"), true, DialogAction::Style::Filled, QString(),
                               QStringLiteral("forward_to_inbox")}});
         }},
        {"date-picker",
         [](QWidget* a) {
             detach(showDatePicker(
                 a, DatePickerRequest{QDate(2025, 5, 14), QDate(2025, 1, 1), QDate(2026, 12, 31),
                                      "Due date", "Cancel", "OK"}));
         }},
        {"customer-picker",
         [](QWidget* a) {
             detach(CustomerPickerSheet::show(
                 a, {customer("Acar Yapi"), customer("Demir Ltd")},
                 [](QWidget*) -> QCoro::Task<std::optional<Customer>> { co_return std::nullopt; }));
         }},
        {"product-picker",
         [](QWidget* a) {
             detach(ProductPickerSheet::show(a, {product("Boya"), product("Fayans")},
                                             QStringLiteral("en-US")));
         }},
        {"voice-sheet",
         [](QWidget* a) { detach(VoiceQuoteSheet::show(a, QStringLiteral("TRY"))); }},
        {"notifications-sheet", [](QWidget* a) { detach(showNotificationsSheet(a)); }},
    };
    return cases;
}

}  // namespace

TEST_P(ThemeSwitchTest, AnOpenOverlayLooksAsOneOpenedInTheNewTheme) {
    QStringList stale;
    for (const OverlayCase& c : overlayCases()) {
        const double worst = switchedAgainstFresh(c);
        if (worst > kStaleTile)
            stale << QStringLiteral("%1: %2 % of a tile of the panel differs")
                         .arg(QString::fromLatin1(c.name))
                         .arg(worst * 100, 0, 'f', 1);
    }
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QStringLiteral("\n")).toStdString();
}

// A draft under review has cards of its own, made when the answer came: the
// theme that turns meanwhile reaches them too.
TEST_P(ThemeSwitchTest, AVoiceDraftUnderReviewLooksAsOneOpenedInTheNewTheme) {
    world.webService().respond(QStringLiteral("voice-quotes/parse"),
                               test::StandInReply::json(200, R"({"draft":{"transcript":"iki kalem",
            "customer":{"name":"Acar Yapi","confidence":0.9},"title":"Boya",
            "items":[{"name":"Boya","quantityMilli":2000,"unit":"m2","unitPriceMinor":12500},
                     {"name":"Fayans","quantityMilli":1000,"unitPriceMinor":40000}]}})"));
    const OverlayCase review{
        "voice-sheet-review", [](QWidget* a) {
            detach(VoiceQuoteSheet::show(a, QStringLiteral("TRY")));
            QPointer<VoiceQuoteSheet> sheet;
            ASSERT_TRUE(test::waitUntil([&] {
                sheet = AppOverlay::topmost() ? AppOverlay::topmost()->findChild<VoiceQuoteSheet*>()
                                              : nullptr;
                return sheet != nullptr;
            }));
            sheet->transcriptField()->setPlainText(QStringLiteral("iki kalem boya ve fayans"));
            detach(sheet->parse());
            ASSERT_TRUE(test::waitUntil([&] {
                return sheet && sheet->stage() == VoiceStage::preview &&
                       sheet->itemCards().size() == 2;
            }));
        }};
    const double worst = switchedAgainstFresh(review);
    EXPECT_LE(worst, kStaleTile) << worst * 100 << " % of a tile of the panel differs";
}

namespace {

// Goes to `location` and waits for the screen `screen` and, inside it, for
// `content` (its data shown) unless none is named.
void showScreen(test::AppWorld& world, const char* location, const char* screen,
                const char* content) {
    world.go(QString::fromLatin1(location));
    QWidget* shown = world.waitFor(QString::fromLatin1(screen));
    ASSERT_NE(shown, nullptr) << screen;
    if (content) {
        ASSERT_NE(test::waitForIn(shown, QString::fromLatin1(content)), nullptr) << content;
    }
}

// Pushes the record's page at `location` and waits for it and `content` on it.
template <typename Record>
void pushScreen(test::AppWorld& world, const char* location, const Record& record,
                const char* screen, const char* content) {
    showScreen(world, "/dashboard", "DashboardScreen", "dashboard-content");
    world.router().push(QString::fromLatin1(location), record);
    QWidget* shown = world.waitFor(QString::fromLatin1(screen));
    ASSERT_NE(shown, nullptr) << screen;
    if (content) {
        ASSERT_NE(test::waitForIn(shown, QString::fromLatin1(content)), nullptr) << content;
    }
}

// Taps the first row of the list at `location` and waits for its page.
void openFirstRow(test::AppWorld& world, const char* location, const char* list, const char* row,
                  const char* detail) {
    showScreen(world, location, list, row);
    test::clickShown(world.visible(QString::fromLatin1(row)));
    ASSERT_NE(world.waitFor(QString::fromLatin1(detail)), nullptr) << detail;
}

}  // namespace

// Every main screen a user meets, with a record of each kind to show, opened
// in light and left open while the theme turns dark: its icons and other
// pictures drawn in the theme's colours look as on the screen opened afresh.
TEST_P(ThemeSwitchTest, AMainScreenLooksAsOneOpenedInTheNewTheme) {
    const QString uid = world.uid();
    const QString organizationId = world.organizationId();
    Customer customer;
    customer.organizationId = organizationId;
    customer.name = QStringLiteral("Acar Yapi");
    customer.email = QStringLiteral("satin@acaryapi.example");
    customer.contactName = QStringLiteral("Deniz Acar");
    customer.id = test::await(CustomerRepository(world.db()).save(customer, uid));

    const QuoteItem item{QStringLiteral("line-1"),
                         QStringLiteral("Kombi bakimi"),
                         QString(),
                         1500,
                         QStringLiteral("saat"),
                         1999,
                         DiscountType::none,
                         0,
                         2000};
    Quote quote;
    quote.organizationId = organizationId;
    quote.number = QStringLiteral("QT-2025-0001");
    quote.customerId = customer.id;
    quote.customerName = customer.name;
    quote.title = QStringLiteral("Kombi bakimi");
    quote.currency = QStringLiteral("TRY");
    quote.issueDate = kNow.addDays(-11);
    // About to expire: the notification centre lists it.
    quote.validUntil = kNow.addDays(3);
    quote.items = {item};
    quote.totals = QuoteCalculator::calculate(quote.items);
    quote.id = test::await(QuoteRepository(world.db()).create(quote, uid));

    ServiceForm form;
    form.organizationId = organizationId;
    form.number = QStringLiteral("SF-2025-0001");
    form.customerId = customer.id;
    form.customerName = customer.name;
    form.serviceDate = kNow.addDays(-1);
    form.title = QStringLiteral("Kombi bakimi");
    form.technicianName = QStringLiteral("Mehmet Acar");
    form.workPerformed = QStringLiteral("Genlesme tanki degistirildi.");
    form.items = {item};
    form.currency = QStringLiteral("TRY");
    form.totals = QuoteCalculator::calculate(form.items);
    form.status = ServiceFormStatus::completed;
    form.id = test::await(ServiceFormRepository(world.db()).create(form, uid));

    test::await(ProductRepository(world.db())
                    .save(Product{{},
                                  organizationId,
                                  QStringLiteral("Boya"),
                                  QStringLiteral("Malzeme"),
                                  QStringLiteral("Ic cephe"),
                                  QStringLiteral("m2"),
                                  12500,
                                  QStringLiteral("TRY"),
                                  2000,
                                  true},
                          uid));

    PriceReminder reminder;
    reminder.organizationId = organizationId;
    reminder.title = QStringLiteral("Cati onarimi fiyati");
    reminder.customerName = customer.name;
    reminder.priority = PriceReminderPriority::high;
    reminder.dueDate = kNow.addDays(1);
    test::await(FirestorePriceReminderRepository(world.db()).save(reminder, uid));

    // Long pages are seen at their top and, scrolled, at their end.
    const auto quoteDetail = [&](test::AppWorld& w) {
        pushScreen(w, "/quotes/detail", quote, "QuoteDetailScreen", "quote-hero");
    };
    const auto quoteEditor = [&](test::AppWorld& w) {
        pushScreen(w, "/quotes/edit", quote, "QuoteEditorScreen", nullptr);
    };
    const auto formEditor = [&](test::AppWorld& w) {
        pushScreen(w, "/service-forms/edit", form, "ServiceFormEditorScreen", nullptr);
    };
    const auto settings = [](test::AppWorld& w) {
        showScreen(w, "/settings", "SettingsScreen", nullptr);
    };
    const std::vector<ScreenCase> cases{
        {"dashboard",
         [](test::AppWorld& w) {
             showScreen(w, "/dashboard", "DashboardScreen", "dashboard-content");
         }},
        // The phone-sized shell: its bottom navigation and floating button.
        {"dashboard-narrow",
         [](test::AppWorld& w) {
             showScreen(w, "/dashboard", "DashboardScreen", "dashboard-content");
         },
         QSize(640, 900)},
        {"quotes",
         [](test::AppWorld& w) { showScreen(w, "/quotes", "QuotesScreen", "quote-tile"); }},
        {"quote-detail", quoteDetail},
        {"quote-editor", quoteEditor},
        {"quote-editor-end", quoteEditor, QSize(1280, 720), true},
        {"quote-detail-end", quoteDetail, QSize(1280, 720), true},
        {"service-forms",
         [](test::AppWorld& w) {
             showScreen(w, "/service-forms", "ServiceFormsScreen", "service-form-tile");
         }},
        {"service-form-detail",
         [&](test::AppWorld& w) {
             pushScreen(w, "/service-forms/detail", form, "ServiceFormDetailScreen", nullptr);
         }},
        {"service-form-editor", formEditor},
        {"service-form-editor-end", formEditor, QSize(1280, 720), true},
        {"customers",
         [](test::AppWorld& w) { showScreen(w, "/customers", "CustomersScreen", "customer-row"); }},
        {"customer-detail",
         [](test::AppWorld& w) {
             openFirstRow(w, "/customers", "CustomersScreen", "customer-row",
                          "CustomerDetailScreen");
         }},
        {"products",
         [](test::AppWorld& w) { showScreen(w, "/products", "ProductsScreen", "product-row"); }},
        {"product-detail",
         [](test::AppWorld& w) {
             openFirstRow(w, "/products", "ProductsScreen", "product-row", "ProductDetailScreen");
         }},
        {"price-reminders",
         [](test::AppWorld& w) {
             showScreen(w, "/price-reminders", "PriceRemindersScreen", "price-reminder-card");
         }},
        {"company",
         [](test::AppWorld& w) { showScreen(w, "/company", "CompanySetupScreen", nullptr); }},
        {"settings", settings},
        {"settings-end", settings, QSize(1280, 720), true},
        {"notifications",
         [](test::AppWorld& w) {
             showScreen(w, "/dashboard", "DashboardScreen", "dashboard-content");
             detach(showNotificationsSheet(w.app().router().view()));
             ASSERT_TRUE(test::waitUntil([] {
                 return AppOverlay::topmost() &&
                        AppOverlay::topmost()->findChild<NotificationTile*>() != nullptr;
             }));
         }},
    };
    QStringList stale;
    for (const ScreenCase& c : cases) {
        const double worst = screenSwitchedAgainstFresh(c);
        if (worst > kStaleTile)
            stale << QStringLiteral("%1: %2 % of a tile of the window differs")
                         .arg(QString::fromLatin1(c.name))
                         .arg(worst * 100, 0, 'f', 1);
    }
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QStringLiteral("\n")).toStdString();
}

// Its text, icons, spinner, action and close button stay readable on the
// bar; one of a colour of its own keeps its white text.
TEST_P(ThemeSwitchTest, AShownSnackBarLooksAsOneShownInTheNewTheme) {
    struct BarCase {
        const char* name;
        SnackBarRequest request;
    };
    std::vector<BarCase> cases;
    cases.push_back(
        {"snack-plain", SnackBarRequest{QStringLiteral("Customer saved."), {}, {}, {}}});
    {
        SnackBarRequest r;
        r.message = QStringLiteral("The customer has no e-mail address.");
        r.action = SnackBarAction{QStringLiteral("Add e-mail"), [] {}};
        cases.push_back({"snack-action", r});
    }
    {
        SnackBarRequest r;
        r.message = QStringLiteral("Settings saved.");
        r.leadingIcon = QStringLiteral("check_circle");
        cases.push_back({"snack-success-icon", r});
    }
    {
        SnackBarRequest r;
        r.message = QStringLiteral("Could not be saved.");
        r.leadingIcon = QStringLiteral("error");
        r.background = AppTheme::current().colorScheme.error;
        cases.push_back({"snack-failure-coloured", r});
    }
    {
        SnackBarRequest r;
        r.message = QStringLiteral("Saving...");
        r.progress = true;
        cases.push_back({"snack-progress", r});
    }
    SnackBarMessenger* messenger = SnackBarMessenger::of(anchor());
    ASSERT_NE(messenger, nullptr);
    const auto showBar = [&](const SnackBarRequest& request) {
        messenger->show(request);
        EXPECT_TRUE(test::waitUntil([&] { return messenger->current() != nullptr; }));
        test::settleLayout(&world.app());
        return messenger->current();
    };
    const auto clearBars = [&] {
        messenger->clear();
        EXPECT_TRUE(test::waitUntil([&] { return messenger->current() == nullptr; }));
    };
    QStringList stale;
    for (BarCase& c : cases) {
        c.request.duration = std::chrono::milliseconds(60000);
        toLight();
        ASSERT_NE(showBar(c.request), nullptr);
        toDark();
        QImage switched = test::saveScreenshot(messenger->current(), shot(c.name, "switched"));
        clearBars();
        SnackBar* fresh = showBar(c.request);
        ASSERT_NE(fresh, nullptr);
        QImage freshImage = test::saveScreenshot(fresh, shot(c.name, "fresh"));
        const QRgb ground = fresh->backgroundColor().rgb();
        clearBars();
        if (c.request.progress) {
            // The spinner turns, so its pictures differ anyway: it must stand
            // out from the bar as much as a fresh one does.
            const QRect spinner(14, 8, 24, switched.height() - 16);
            const int seen = pixelsStandingOut(switched, spinner, ground);
            const int meant = pixelsStandingOut(freshImage, spinner, ground);
            if (seen * 2 < meant)
                stale << QStringLiteral(
                             "snack-progress: the spinner shows %1 pixels standing out "
                             "where a fresh one shows %2")
                             .arg(seen)
                             .arg(meant);
            for (QImage* image : {&switched, &freshImage})
                QPainter(image).fillRect(QRect(0, 0, 48, image->height()), Qt::black);
        }
        const double worst = worstTileDifference(switched, freshImage);
        if (worst > kStaleTile)
            stale << QStringLiteral("%1: %2 % of a tile of the bar differs")
                         .arg(QString::fromLatin1(c.name))
                         .arg(worst * 100, 0, 'f', 1);
    }
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Switches, ThemeSwitchTest,
                         ::testing::Values(Switch::Preferences, Switch::Desktop),
                         [](const auto& info) {
                             return info.param == Switch::Preferences ? "Preferences" : "Desktop";
                         });
