#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/features/service_forms/presentation/service_form_detail_screen.h"
#include "app/features/service_forms/presentation/service_forms_screen.h"
#include "tests/app/features/service_forms/presentation/service_form_screens.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// A language chosen in the settings reaches the screens that stay open in
// their shell branch: every text of the service-form screens follows it,
// not only what the next build makes anew.
class ServiceFormsLiveLanguageTest : public test::ServiceFormScreenTest {
protected:
    QString label(QWidget* within, const QString& name) {
        for (QLabel* l : within->findChildren<QLabel*>(name)) {
            if (l->isVisible())
                return l->text();
        }
        return QString();
    }
};

}  // namespace

TEST_F(ServiceFormsLiveLanguageTest, TheOpenListFollowsANewLanguage) {
    start();
    signInMember();
    router().go(QStringLiteral("/service-forms"));
    ServiceFormsScreen* screen = waitForScreen<ServiceFormsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !label(screen, "empty-title").isEmpty(); }));
    ASSERT_EQ(label(screen, "page-title"), QStringLiteral("Service forms"));
    auto* headerAction = screen->findChild<AppButton*>(QStringLiteral("new-service-form"));
    auto* fab = screen->findChild<QPushButton*>(QStringLiteral("new-service-form-fab"));
    ASSERT_NE(headerAction, nullptr);
    ASSERT_NE(fab, nullptr);

    // The language is chosen on the settings screen; then back to the forms,
    // whose branch kept its screen.
    router().go(QStringLiteral("/settings"));
    world->setLanguage(QStringLiteral("tr"));
    router().go(QStringLiteral("/service-forms"));
    test::settleLayout(topLevel());

    ASSERT_EQ(visible<ServiceFormsScreen>(), screen) << "the list is still the one shown";
    EXPECT_EQ(label(screen, "empty-title"), QStringLiteral("İlk servis formunuzu oluşturun"));
    EXPECT_EQ(label(screen, "page-title"), QStringLiteral("Servis formları"));
    EXPECT_EQ(label(screen, "page-subtitle"),
              QStringLiteral("Tamamladığınız hizmet için yapılan işlem, malzeme ve alınan tutarı "
                             "içeren profesyonel form hazırlayın."));
    EXPECT_EQ(screen->searchBar()->field()->placeholderText(),
              QStringLiteral("Servis no, müşteri veya iş ara"));
    EXPECT_EQ(headerAction->label(), QStringLiteral("Yeni servis formu"));
    screenshot(QStringLiteral("list-after-language-switch"));

    // A narrow window shows the floating button in the language now in force.
    topLevel()->resize(639, 720);
    QApplication::processEvents();
    ASSERT_EQ(find(QStringLiteral("new-service-form-fab")), fab);
    EXPECT_EQ(fab->text(), QStringLiteral("Yeni servis formu"));

    // Switched back while the floating button is on screen: it takes the new
    // label, and is as wide as that label needs.
    world->setLanguage(QStringLiteral("en"));
    test::settleLayout(topLevel());
    EXPECT_EQ(fab->text(), QStringLiteral("New service form"));
    EXPECT_GE(fab->width(), fab->sizeHint().width());
    EXPECT_EQ(label(screen, "page-title"), QStringLiteral("Service forms"));
}

TEST_F(ServiceFormsLiveLanguageTest, TheOpenDetailFollowsANewLanguage) {
    start();
    signInMember();
    const QString customerId = addCustomer(QStringLiteral("Yılmaz Ltd"));
    const ServiceForm form =
        storeForm(QStringLiteral("SRV-2026-00012"), customerId, QStringLiteral("Yılmaz Ltd"));
    router().go(QStringLiteral("/service-forms"));
    ASSERT_NE(waitForScreen<ServiceFormsScreen>(), nullptr);
    router().push(QStringLiteral("/service-forms/detail"), form);
    ServiceFormDetailScreen* detail = waitForScreen<ServiceFormDetailScreen>();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(label(detail, "app-bar-title"), QStringLiteral("Service form detail"));
    auto* edit = detail->findChild<QToolButton*>(QStringLiteral("service-form-edit-action"));
    auto* remove = detail->findChild<QToolButton*>(QStringLiteral("service-form-delete-action"));
    auto* back = detail->findChild<QToolButton*>(QStringLiteral("app-bar-back"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isVisible());
    ASSERT_EQ(back->toolTip(), QStringLiteral("Back"));

    world->setLanguage(QStringLiteral("tr"));
    test::settleLayout(topLevel());

    ASSERT_EQ(visible<ServiceFormDetailScreen>(), detail);
    EXPECT_EQ(label(detail, "approval-name"), QStringLiteral("Müşteri imzası bekleniyor"));
    EXPECT_EQ(label(detail, "app-bar-title"), QStringLiteral("Servis formu detayı"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Düzenle"));
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Sil"));
    // The back button speaks the toolkit's words, which follow the language too.
    const QString turkishBack = QCoreApplication::translate("QFileDialog", "Back");
    ASSERT_NE(turkishBack, QStringLiteral("Back")) << "the toolkit's Turkish words are loaded";
    EXPECT_EQ(back->toolTip(), turkishBack);
    screenshot(QStringLiteral("detail-after-language-switch"));
}
