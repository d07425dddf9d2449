// The logo and stamp or signature flows of SettingsActions: sheet, pick,
// prepare, confirm, save.

#include <QCborMap>
#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/design_system/fitting_scroll_area.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/company/application/company_providers.h"
#include "app/features/company/data/company_asset_repository.h"
#include "app/features/company/data/company_logo_processor.h"
#include "app/features/company/data/signature_image_processor.h"
#include "app/features/settings/application/settings_providers.h"
#include "app/features/settings/domain/settings_validation.h"
#include "app/features/settings/presentation/logo_previews.h"
#include "app/features/settings/presentation/settings_actions.h"
#include "open_file_dialog/file_picker.h"
#include "platform/async/completer.h"
#include "platform/async/with_timeout.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"

namespace dorvane::app {

namespace {

// The choices of the two sheets, in their order.
enum class PictureChoice { camera, gallery, file, remove };

// What differs between the logo and the stamp or signature flow.
struct PictureFlow {
    QString title;
    QString lead;
    QString removeLabel;
    // Shown when the camera or gallery pick throws. The file choice turns its failures into a
    // cancelled pick, so it does not lead here.
    QString pickFailed;
    // Shown when the flow's prepare function throws, whatever the exception says.
    QString notPrepared;
    // The opening height as a fraction, for a sheet with a preview and a remove button. Both
    // opening values have to lie between minFraction and maxFraction, as 0.78 and 0.58 do between
    // 0.46 and 0.92 for the logo.
    double initialWithPicture;
    double initialWithout;
    double minFraction;
    double maxFraction;
    // Given to the sheet itself; the labels and buttons inside have names common to both flows.
    QString objectName;
};

// The static is built on the first call and lives until the program ends. The coroutines below
// take the flow by reference and keep using it after they suspend, so a temporary here would leave
// them with a dangling reference.
const PictureFlow& logoFlow() {
    // The values are matched to the fields by position. The five texts share one type and so do
    // the four fractions, so a swapped pair would still compile.
    static const PictureFlow flow{SettingsTexts::logoTitle(),
                                  SettingsTexts::logoLead(),
                                  SettingsTexts::removeLogo(),
                                  SettingsTexts::logoPickFailed(),
                                  SettingsTexts::logoNotPrepared(),
                                  0.78,
                                  0.58,
                                  0.46,
                                  0.92,
                                  QStringLiteral("logo-sheet")};
    return flow;
}

// Has the same lifetime rule as logoFlow: the reference must stay valid while a sheet is open.
const PictureFlow& signatureFlow() {
    static const PictureFlow flow{SettingsTexts::signatureTitle(),
                                  SettingsTexts::signatureLead(),
                                  SettingsTexts::removeSignature(),
                                  SettingsTexts::signaturePickFailed(),
                                  SettingsTexts::signatureNotPrepared(),
                                  0.75,
                                  0.55,
                                  0.40,
                                  0.90,
                                  QStringLiteral("signature-sheet")};
    return flow;
}

// Gives null for a null page as well as for a page without a provider scope, so callers need a
// single check.
platform::ProviderContainer* containerOf(QWidget* page) {
    return page ? platform::ProviderScope::containerOf(page) : nullptr;
}

// A rounded box with a border in the divider colour around one view; its
// fill is a fixed colour, or the theme's lowest surface as drawn.
class FramedBox : public QWidget {
public:
    // The height is that of the whole box, margins included: 180 with a margin of 16 leaves 148
    // for the child, and 120 with 12 leaves 96. Adding the child to the layout makes this box its
    // parent and owner.
    FramedBox(QWidget* child, int height, std::optional<QColor> fill, int radius, int margin)
        : m_fill(std::move(fill)), m_radius(radius) {
        setFixedHeight(height);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up at every paint, so a changed theme shows with the next repaint and no colour
        // is kept here.
        const AppThemeData& theme = AppTheme::current();
        painter.setPen(QPen(theme.palette.divider, 1));
        const QColor lowest = theme.colorScheme.surfaceContainerLowest;
        // A fill given to the constructor wins. Without one the lowest surface is used, and the
        // plain surface when the theme has no valid colour for it.
        painter.setBrush(m_fill.value_or(lowest.isValid() ? lowest : theme.colorScheme.surface));
        // A pen 1 wide is centred on its path, so the path is moved in by half a pixel. In a box
        // 120 high it runs from 0.5 to 119.5 and the border covers the first and last pixel rows
        // without being cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    std::optional<QColor> m_fill;
    int m_radius;
};

// The sheet's content: title, lead, the current picture when there is one,
// and the buttons, each closing the sheet with its choice.
QWidget* pictureSheet(const PictureFlow& flow, QWidget* preview) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(12);
    QLabel* title = makeLabel(flow.title, TextRole::headlineSmall, body);
    title->setObjectName(QStringLiteral("picture-sheet-title"));
    column->addWidget(title);
    QLabel* lead = makeLabel(flow.lead, TextRole::bodyMedium, body);
    lead->setObjectName(QStringLiteral("picture-sheet-lead"));
    lead->setWordWrap(true);
    lead->setProperty("role", "variant");
    column->addWidget(lead);
    // A null preview stands for "no picture yet". It leaves out the picture here and the remove
    // button further down, so removal can be chosen only when there is something to remove.
    if (preview)
        column->addWidget(preview);
    column->addSpacing(4);

    // Builds one click handler per choice. The sheet does not exist yet while its content is being
    // built, so the handler looks up the surrounding overlay at the time of the click; without one
    // the click does nothing. The value given to close is the one showPictureSheet reads as a
    // PictureChoice.
    auto choose = [body](PictureChoice choice) {
        return [body, choice] {
            if (AppOverlay* overlay = AppOverlay::of(body))
                overlay->close(choice);
        };
    };
    auto* camera = new AppButton(SettingsTexts::takePhoto(), choose(PictureChoice::camera),
                                 QStringLiteral("photo_camera"), false, false, body);
    camera->setObjectName(QStringLiteral("picture-camera"));
    auto* gallery = new AppButton(SettingsTexts::fromGallery(), choose(PictureChoice::gallery),
                                  QStringLiteral("photo_library"), false, true, body);
    gallery->setObjectName(QStringLiteral("picture-gallery"));
    auto* file = new AppButton(SettingsTexts::fromFile(), choose(PictureChoice::file),
                               QStringLiteral("upload_file"), false, true, body);
    file->setObjectName(QStringLiteral("picture-file"));
    for (AppButton* button : {camera, gallery, file})
        column->addWidget(button);
    if (preview) {
        auto* remove = new QPushButton(flow.removeLabel, body);
        remove->setObjectName(QStringLiteral("picture-remove"));
        remove->setProperty("variant", "text");
        remove->setIcon(
            AppIcons::icon(QStringLiteral("delete"), AppTheme::current().colorScheme.primary, 20));
        // With body as the context object the connection ends when body is destroyed, so the
        // handler cannot run with a dangling body.
        QObject::connect(remove, &QPushButton::clicked, body, choose(PictureChoice::remove));
        column->addWidget(remove);
    }
    column->addStretch(1);
    return new FittingScrollArea(body, 592);
}

QCoro::Task<std::optional<PictureChoice>> showPictureSheet(QWidget* page, const PictureFlow& flow,
                                                           QWidget* preview) {
    BottomSheetOptions options;
    options.scrollControlled = true;
    // The preview decides the opening height too: the signature sheet opens at 0.75 with a picture
    // and at 0.55 without.
    options.initialFraction = preview ? flow.initialWithPicture : flow.initialWithout;
    options.minFraction = flow.minFraction;
    options.maxFraction = flow.maxFraction;
    options.objectName = flow.objectName;
    AppBottomSheet* sheet = AppBottomSheet::show(page, pictureSheet(flow, preview), options);
    // Gives no value when the sheet is dismissed without a choice, and choosePicture then ends the
    // flow silently.
    co_return co_await sheet->resultAs<PictureChoice>();
}

// The confirmation of a prepared picture: "Başka görsel seç" answers no,
// "Kaydet ve kullan" yes, a dismissal nothing.
QCoro::Task<std::optional<bool>> confirmPicture(QWidget* page, const QString& title,
                                                QWidget* picture, const QString& text, int maxWidth,
                                                const QString& objectName) {
    // The content is put together first and handed to the dialog afterwards, so the buttons can be
    // connected only once the dialog exists.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* heading = makeLabel(title, TextRole::headlineSmall, content);
    heading->setObjectName(QStringLiteral("dialog-title"));
    column->addWidget(heading);
    column->addSpacing(16);
    column->addWidget(picture);
    column->addSpacing(14);
    column->addWidget(makeDialogMessage(text, content));
    column->addSpacing(20);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    auto* another = new QPushButton(SettingsTexts::pickAnother(), content);
    another->setObjectName(QStringLiteral("picture-pick-another"));
    another->setProperty("variant", "text");
    auto* use = new QPushButton(SettingsTexts::saveAndUse(), content);
    use->setObjectName(QStringLiteral("picture-save-and-use"));
    use->setIcon(AppIcons::icon(QStringLiteral("cloud_upload"),
                                AppTheme::current().colorScheme.onPrimary, 18));
    actions->addWidget(another);
    actions->addWidget(use);
    column->addLayout(actions);
    DialogOptions options;
    options.maxWidth = maxWidth;
    options.objectName = objectName;
    AppDialog* dialog = AppDialog::show(page, content, options);
    // Both handlers close with a bool, the type resultAs reads below. The dialog is also the
    // context object, so neither can fire after it is destroyed.
    QObject::connect(another, &QPushButton::clicked, dialog, [dialog] { dialog->close(false); });
    QObject::connect(use, &QPushButton::clicked, dialog, [dialog] { dialog->close(true); });
    co_return co_await dialog->resultAs<bool>();
}

// The picked picture's bytes, refused above 20 MiB before anything is read.
struct PickOutcome {
    // Starts as none, so a default outcome means "cancelled". An empty file still gives the kind
    // bytes, with an empty array, and goes on to the preparation.
    enum class Kind { none, tooLarge, bytes } kind = Kind::none;
    // Filled only for the kind bytes; a refused picture leaves it empty.
    QByteArray bytes;
};

// The shared pointer is taken by value, so the coroutine's frame keeps the file object alive
// across both awaits. A null file means cancelled and gives none.
QCoro::Task<PickOutcome> readPicked(std::shared_ptr<open_file_dialog::PlatformFile> file) {
    PickOutcome outcome;
    if (!file)
        co_return outcome;
    // Asking for the size first keeps a huge file out of memory. The comparison is strict, so a
    // file of exactly the limit is accepted.
    if (co_await file->size() > kMaxPickedImageBytes) {
        outcome.kind = PickOutcome::Kind::tooLarge;
        co_return outcome;
    }
    outcome.bytes = co_await file->readAsBytes();
    // A file that grew between the two looks is refused all the same.
    outcome.kind = outcome.bytes.size() > kMaxPickedImageBytes ? PickOutcome::Kind::tooLarge
                                                               : PickOutcome::Kind::bytes;
    // Frees the oversized buffer at once and keeps the rule that a refused outcome carries no
    // bytes.
    if (outcome.kind == PickOutcome::Kind::tooLarge)
        outcome.bytes.clear();
    co_return outcome;
}

// The picture of a sheet's choice. The file choice treats a failed dialog
// or read as cancelled; the camera and gallery report theirs.
QCoro::Task<PickOutcome> pickPicture(QWidget* page, PictureChoice choice) {
    if (choice == PictureChoice::file) {
        // pickImageFile already turns a failed dialog into a null file, so what is caught here
        // comes from asking the file for its size or reading it.
        try {
            co_return co_await readPicked(co_await SettingsActions::pickImageFile());
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Picked image file not read.");
            co_return PickOutcome{};
        }
    }
    // Everything but the camera counts as the gallery here. That holds because file has been dealt
    // with above and choosePicture handles remove before it calls this function.
    const ImageSource source =
        choice == PictureChoice::camera ? ImageSource::camera : ImageSource::gallery;
    // Nothing is caught here: an exception from the picker or from reading passes on to
    // choosePicture, which shows the flow's pickFailed text.
    co_return co_await readPicked(co_await SettingsActions::pickImagePhoto(page, source));
}

// The writes.

QCoro::Task<void> removePicture(std::shared_ptr<OrganizationRepository> organizations,
                                std::shared_ptr<CompanyAssetRepository> assets, QString orgId,
                                QString key, QString previous) {
    QCborMap changes;
    // An empty address is how the flows recognise that there is no picture: the next start finds
    // current empty, shows no preview and offers no removal.
    changes.insert(key, QString());
    // The organisation is changed before the file is deleted. If this update throws, the file is
    // still there and the address still leads to it; the other order could leave an address
    // pointing to a deleted file.
    co_await organizations->updateOrganization(orgId, changes);
    // An inline picture has no file; a file that cannot be deleted stays
    // behind without failing the removal.
    co_await assets->deleteByUrl(previous);
}

QCoro::Task<void> boundedUpdate(std::shared_ptr<OrganizationRepository> organizations,
                                QString orgId, QCborMap changes,
                                platform::StartTimeLimit startLimit) {
    // Settled from two sides: by the timer with a TimeoutException, or by the update with its
    // success or its own exception. An update that takes 3 s ends the wait normally, while one
    // that takes 20 s makes this function throw after 15 s, although the organisation may still
    // change afterwards.
    platform::Completer<bool> done;
    const std::chrono::milliseconds limit = SettingsActions::kLogoWriteLimit;
    // The handle stays in this coroutine's frame until the wait is over.
    const std::shared_ptr<void> bound = startLimit(limit, [done, limit] {
        done.completeError(std::make_exception_ptr(platform::TimeoutException(limit)));
    });
    // The lambda captures nothing on purpose of lifetime: parameters are copied into the
    // coroutine's own frame, whereas captures would live in the lambda object. That object is gone
    // once boundedUpdate has thrown at the limit, while the update may still be running.
    auto update = [](std::shared_ptr<OrganizationRepository> repository, QString id, QCborMap map,
                     platform::Completer<bool> completer) -> QCoro::Task<void> {
        try {
            co_await repository->updateOrganization(id, map);
            // The value itself is not used; completing only tells the waiting side that the update
            // succeeded.
            completer.complete(true);
        } catch (...) {
            // Passes the failure to the waiting side. As nothing escapes from this inner task, it
            // needs no one to await it.
            completer.completeError(std::current_exception());
        }
    };
    // Runs on by itself: past the limit the save reports a failure, and the
    // update is not withdrawn.
    auto running = update(organizations, orgId, changes, done);
    // Rethrows whatever the completer was failed with, so a timeout and a failed update both reach
    // save as exceptions.
    co_await done.future();
}

QCoro::Task<void> saveLogo(std::shared_ptr<OrganizationRepository> organizations,
                           std::shared_ptr<CompanyAssetRepository> assets, QByteArray png,
                           QString orgId, platform::StartTimeLimit startLimit) {
    // The upload comes first because the organisation needs its address. If it throws, the
    // organisation is left untouched. The 15 s limit does not cover the upload; it starts with the
    // update below.
    const QString address = co_await assets->uploadLogo(std::move(png), orgId);
    QCborMap changes;
    changes.insert(QLatin1String("logoUrl"), address);
    co_await boundedUpdate(organizations, orgId, changes, startLimit);
}

QCoro::Task<void> saveSignature(std::shared_ptr<OrganizationRepository> organizations,
                                std::shared_ptr<CompanyAssetRepository> assets, QByteArray png,
                                QString orgId, QString ownerKey) {
    // The order is the same as for the logo, but the owner key goes along with the upload, and the
    // update afterwards is awaited without a time limit of its own.
    const QString address = co_await assets->uploadSignature(std::move(png), orgId, ownerKey);
    QCborMap changes;
    changes.insert(QLatin1String("signatureUrl"), address);
    co_await organizations->updateOrganization(orgId, changes);
}

// What a flow needs of the provider graph, taken when it starts.
struct FlowServices {
    // Shared ownership lets a write that has started finish after the page and its provider scope
    // are gone.
    std::shared_ptr<OrganizationRepository> organizations;
    std::shared_ptr<CompanyAssetRepository> assets;
    // Used by the logo flow only, to bound its organisation update.
    platform::StartTimeLimit timeLimit;
};

// Must be called while the page is known to exist, so both flows call it before their first await.
// No value means there is no provider graph, and the flow then ends without a message.
std::optional<FlowServices> servicesOf(QWidget* page) {
    platform::ProviderContainer* graph = containerOf(page);
    if (!graph)
        return std::nullopt;
    return FlowServices{graph->read(organizationRepositoryProvider),
                        graph->read(companyAssetRepositoryProvider),
                        graph->read(settingsTimeLimitProvider)};
}

// The common part of both flows: sheet, pick and prepare. Answers the
// prepared PNG, or nothing when the flow ends (removal included, which it
// saves itself).
QCoro::Task<std::optional<QByteArray>> choosePicture(
    QWidget* page, const PictureFlow& flow, QString current, QString urlKey,
    const FlowServices& services, QString orgId,
    std::function<QCoro::Task<QByteArray>(QByteArray)> prepare, QWidget* preview) {
    // The page may be destroyed during any await below. The guard has to be tested after each one
    // before the page is used again, and it must be created before the first suspension.
    ScreenGuard guard(page);
    const std::optional<PictureChoice> choice = co_await showPictureSheet(page, flow, preview);
    if (!choice || !guard)
        co_return std::nullopt;
    // Removal needs no picking or preparing. It is saved here and the caller gets no PNG, so it
    // goes on to neither confirmation nor upload.
    if (*choice == PictureChoice::remove) {
        const auto organizations = services.organizations;
        const auto assets = services.assets;
        // Named values: g++ 12 destroys a capturing lambda made inside an
        // awaited expression twice.
        const SettingsActions::Write write = [=] {
            return removePicture(organizations, assets, orgId, urlKey, current);
        };
        // No try block is needed, because save reports a failed write itself and does not throw.
        co_await SettingsActions::save(page, write);
        co_return std::nullopt;
    }

    PickOutcome picked;
    try {
        picked = co_await pickPicture(page, *choice);
    } catch (...) {
        // If the page went away while the camera or gallery was open, the failure is dropped,
        // since there is no window left to show it in.
        if (guard)
            SettingsActions::showMessage(page, flow.pickFailed);
        co_return std::nullopt;
    }
    // Testing the guard here also covers the message below, as nothing is awaited in between.
    if (!guard || picked.kind == PickOutcome::Kind::none)
        co_return std::nullopt;
    if (picked.kind == PickOutcome::Kind::tooLarge) {
        SettingsActions::showMessage(page, SettingsTexts::imageTooLarge());
        co_return std::nullopt;
    }

    QByteArray png;
    try {
        // The original bytes are moved into the preparation and picked is not read again, so this
        // frame does not hold on to a large picture while it is processed.
        png = co_await prepare(std::move(picked.bytes));
    } catch (...) {
        // The preparation's own message is not shown: one text says what to
        // try instead.
        if (guard)
            SettingsActions::showMessage(page, flow.notPrepared);
        co_return std::nullopt;
    }
    // The preparation is awaited as well, so the page may have gone even though a PNG is ready.
    if (!guard)
        co_return std::nullopt;
    co_return png;
}

}  // namespace

QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> SettingsActions::pickImagePhoto(
    QWidget* page, ImageSource source) {
    // A null page or one outside a provider scope is accepted: the desktop picker then stands in
    // for the provided one.
    platform::ProviderContainer* graph = containerOf(page);
    const std::shared_ptr<ImagePicker> picker =
        graph ? graph->read(imagePickerProvider) : std::make_shared<DesktopImagePicker>();
    // The picker is held in this frame until the pick ends, so it outlives the provider graph if
    // that goes first.
    co_return co_await picker->pickImage(source);
}

QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> SettingsActions::pickImageFile() {
    try {
        // The await must stay inside the try block, for a failure arises while waiting as well as
        // when the dialog is started. The null result below becomes the kind none in readPicked.
        co_return co_await open_file_dialog::FilePicker::pickFile();
    } catch (...) {
        // A dialog that could not be shown is treated as cancelled.
        qDebug().noquote() << QStringLiteral("Open-file dialog failed; nothing picked.");
        co_return std::shared_ptr<open_file_dialog::PlatformFile>();
    }
}

QCoro::Task<std::optional<bool>> SettingsActions::confirmProcessedLogo(QWidget* page,
                                                                       QByteArray png) {
    co_return co_await confirmPicture(page, SettingsTexts::logoReadyTitle(),
                                      new LogoMemoryPreview(png), SettingsTexts::logoReadyText(),
                                      560, QStringLiteral("logo-confirmation"));
}

QCoro::Task<std::optional<bool>> SettingsActions::confirmProcessedSignature(QWidget* page,
                                                                            QByteArray png) {
    // The fill is fixed to white whatever the theme, unlike the preview in the sheet, which
    // follows the theme's surface.
    auto* picture = new FramedBox(CompanyLogoImage::fromBytes(png), 180, QColor(Qt::white), 18, 16);
    picture->setObjectName(QStringLiteral("signature-memory-preview"));
    co_return co_await confirmPicture(page, SettingsTexts::signatureReadyTitle(), picture,
                                      SettingsTexts::signatureReadyText(), 520,
                                      QStringLiteral("signature-confirmation"));
}

QCoro::Task<void> SettingsActions::logo(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    const std::optional<FlowServices> services = servicesOf(page);
    if (!services)
        co_return;
    // The organisation was copied at the tap, so this address is the one at that moment. A removal
    // clears the field and then asks for exactly this file to be deleted.
    const QString current = organization.logoUrl;
    // Left null for an empty address, which also selects the lower sheet without a remove button.
    QWidget* preview = current.isEmpty() ? nullptr : new LogoPreview(current);
    const std::function<QCoro::Task<QByteArray>(QByteArray)> prepare = [](QByteArray bytes) {
        return CompanyLogoProcessor::prepare(std::move(bytes));
    };
    const std::optional<QByteArray> png =
        co_await choosePicture(page, logoFlow(), current, QStringLiteral("logoUrl"), *services,
                               organization.id, prepare, preview);
    if (!png || !guard)
        co_return;
    const std::optional<bool> confirmed = co_await confirmProcessedLogo(page, *png);
    // A dismissal gives no value, and that compares unequal to true, so it ends the flow just as a
    // no does. Nothing has been uploaded up to this point.
    if (!guard || confirmed != true)
        co_return;
    const auto organizations = services->organizations;
    const auto assets = services->assets;
    const auto timeLimit = services->timeLimit;
    const QString orgId = organization.id;
    const QByteArray prepared = *png;
    // Captures everything by value and nothing of the page, so the write can finish after the page
    // is gone. saveLogo moves only from its own parameter; the captured PNG stays intact.
    const Write write = [=] { return saveLogo(organizations, assets, prepared, orgId, timeLimit); };
    // When the organisation update passes its 15 s limit, the exception ends up here and save
    // shows its fixed failure text.
    co_await save(page, write, SettingsTexts::logoUploading(), SettingsTexts::logoSaved());
}

QCoro::Task<void> SettingsActions::signature(QWidget* page, Organization organization) {
    ScreenGuard guard(page);
    const std::optional<FlowServices> services = servicesOf(page);
    if (!services)
        co_return;
    const QString current = organization.signatureUrl;
    QWidget* preview = nullptr;
    if (!current.isEmpty()) {
        // No fixed fill is given, so the box is drawn in the theme's surface colour.
        preview = new FramedBox(buildSignatureImage(current), 120, std::nullopt, 16, 12);
        preview->setObjectName(QStringLiteral("signature-preview"));
    }
    const std::function<QCoro::Task<QByteArray>(QByteArray)> prepare = [](QByteArray bytes) {
        return SignatureImageProcessor::prepare(std::move(bytes));
    };
    const std::optional<QByteArray> png =
        co_await choosePicture(page, signatureFlow(), current, QStringLiteral("signatureUrl"),
                               *services, organization.id, prepare, preview);
    if (!png || !guard)
        co_return;
    const std::optional<bool> confirmed = co_await confirmProcessedSignature(page, *png);
    // The graph is looked up afresh because the awaits above may have outlasted the page. A null
    // graph stands for a vanished page as well as a missing scope, and either ends the flow even
    // after a yes.
    platform::ProviderContainer* graph = guard ? containerOf(page) : nullptr;
    if (!graph || confirmed != true)
        co_return;
    // Read only after the confirmation, so it is the user at the time of saving and not at the
    // time of the tap.
    const std::optional<QString> userId = graph->read(currentUserIdProvider);
    // Without a user id the upload is made under the fixed key "owner".
    const QString ownerKey = userId ? *userId : QStringLiteral("owner");
    const auto organizations = services->organizations;
    const auto assets = services->assets;
    const QString orgId = organization.id;
    const QByteArray prepared = *png;
    const Write write = [=] {
        return saveSignature(organizations, assets, prepared, orgId, ownerKey);
    };
    // Called without a progress message, so the user sees only the outcome, with the general
    // success text.
    co_await save(page, write);
}

}  // namespace dorvane::app
