/*
 * Checks the two legal documents, first as enum values looked up by name, then as pages opened
 * through the router. The fixture finds the current page and reads its labels by object name, so
 * the tests compare the texts a user sees. One test goes to the pages directly, where no back
 * action shows; another pushes one over the login page and returns from it. Each page test has to
 * start the app world itself, at the location it needs.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/features/legal/domain/legal_document.h"
#include "app/features/legal/presentation/legal_screen.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"

using namespace dorvane;
using namespace dorvane::app;

TEST(LegalDocumentTest, TheTwoDocumentsByNameInOrder) {
    EXPECT_EQ(toString(LegalDocument::privacy), QStringLiteral("LegalDocument.privacy"));
    EXPECT_EQ(toString(LegalDocument::terms), QStringLiteral("LegalDocument.terms"));
    EXPECT_LT(static_cast<int>(LegalDocument::privacy), static_cast<int>(LegalDocument::terms));
    EXPECT_EQ(legalDocumentNamed(QStringLiteral("privacy")), LegalDocument::privacy);
    EXPECT_EQ(legalDocumentNamed(QStringLiteral("terms")), LegalDocument::terms);
    // Names are matched exactly, capitals included, and an unknown name gives no document rather
    // than a default.
    EXPECT_EQ(legalDocumentNamed(QStringLiteral("Terms")), std::nullopt);
}

class LegalScreenTest : public ::testing::Test {
protected:
    // Looked up on each call, since going to another location may put a different page in place of
    // the one found before.
    LegalScreen* screen() { return world.waitFor<LegalScreen>(QStringLiteral("LegalScreen")); }
    QString text(const QString& name) {
        auto* label = screen()->findChild<QLabel*>(name);
        // A missing label is reported but does not end the test: the empty string returned lets
        // the remaining checks run. ASSERT could not be used here, because the function returns a
        // value.
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    test::AppWorld world;
};

TEST_F(LegalScreenTest, EachDocumentShowsItsNumberedSectionsAndTheSupportAddressInTurkish) {
    world.start(QStringLiteral("/privacy"));
    const struct {
        const char* location;
        const char* title;
        QStringList headings;
    } documents[] = {
        {"/privacy",
         "Gizlilik Politikası",
         {"1. Toplanan bilgiler", "2. Kullanım amaçları", "3. Veri güvenliği ve saklama",
          "4. Haklarınız"}},
        {"/terms",
         "Kullanım Şartları",
         {"1. Hizmetin kapsamı", "2. Hesap güvenliği", "3. Uygun kullanım"}},
    };
    // Neither language is Turkish, yet the Turkish texts are expected: the documents do not follow
    // the app's language.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        world.setLanguage(language);
        for (const auto& d : documents) {
            // Added to failure messages, since the same checks run for four pairs of language and
            // document.
            SCOPED_TRACE(std::string(d.location) + " " + language.toStdString());
            world.go(QString::fromLatin1(d.location));
            ASSERT_NE(screen(), nullptr);
            EXPECT_EQ(text(QStringLiteral("legal-bar-title")), QString::fromUtf8(d.title));
            EXPECT_EQ(text(QStringLiteral("legal-heading")), QString::fromUtf8(d.title));
            EXPECT_EQ(text(QStringLiteral("legal-updated")),
                      QStringLiteral("Son güncelleme: 28 Ağustos 2026"));
            // Labels are numbered from 1 while the list counts from 0, hence i + 1.
            for (int i = 0; i < d.headings.size(); ++i) {
                EXPECT_EQ(text(QStringLiteral("legal-section-title-%1").arg(i + 1)), d.headings[i]);
                EXPECT_FALSE(text(QStringLiteral("legal-section-body-%1").arg(i + 1)).isEmpty());
            }
            // The number after the last must not exist, which catches a surplus section: with four
            // headings in the privacy document, "legal-section-title-5" has to be missing.
            EXPECT_EQ(screen()->findChild<QLabel*>(
                          QStringLiteral("legal-section-title-%1").arg(d.headings.size() + 1)),
                      nullptr);
            EXPECT_EQ(text(QStringLiteral("legal-contact")),
                      QStringLiteral("Sorularınız için: destek@dorvane.com"));
            // Nothing to go back to at a location gone to.
            EXPECT_FALSE(
                screen()->findChild<QToolButton*>(QStringLiteral("legal-back"))->isVisible());
        }
    }
    // The loop ended on the terms, so the privacy page is opened again before its texts are
    // compared in full.
    world.go(QStringLiteral("/privacy"));
    EXPECT_EQ(text(QStringLiteral("legal-section-body-4")),
              QStringLiteral("Verilerinize erişme, düzeltme, silme veya işleme hakkında bilgi "
                             "isteme taleplerinizi destek@dorvane.com adresine iletebilirsiniz."));
    EXPECT_EQ(text(QStringLiteral("legal-section-body-1")),
              QStringLiteral("Hesap, firma, müşteri, ürün ve teklif oluştururken sağladığınız "
                             "bilgiler ile güvenlik amacıyla oturum, IP ve user-agent kayıtları "
                             "işlenebilir."));
}

TEST_F(LegalScreenTest, PushedOverAnotherPageItsBackActionReturns) {
    world.start(QStringLiteral("/login"));
    (void)world.router().push(QStringLiteral("/terms"));
    // Lets the pushed page be built and shown before its back button is looked for.
    QCoreApplication::processEvents();
    auto* back = screen()->findChild<QToolButton*>(QStringLiteral("legal-back"));
    ASSERT_TRUE(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    // Both halves are needed: the legal page must be out of sight and the login page below it
    // visible again, not merely one of them.
    EXPECT_TRUE(test::waitUntil([&] {
        return world.visible<LegalScreen>(QStringLiteral("LegalScreen")) == nullptr &&
               world.visible(QStringLiteral("AuthScreen")) != nullptr;
    }));
}

TEST_F(LegalScreenTest, WritesScreenshotsInLightAndDark) {
    world.start(QStringLiteral("/privacy"));
    world.screenshots(QStringLiteral("legal-privacy"));
    world.go(QStringLiteral("/terms"));
    // Narrowed after the first document's pictures, so the privacy page is taken at the starting
    // width and the terms at 720.
    world.app().resize(720, 900);
    world.screenshots(QStringLiteral("legal-terms-narrow"));
}
