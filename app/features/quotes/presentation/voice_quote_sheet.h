#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/features/quotes/domain/voice_quote_draft.h"
#include "app/features/quotes/domain/voice_quote_sheet_rules.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AppButton;
class AppIconLabel;
class CircularProgressIndicator;
class EditorField;

// Turns a typed description of a job into quote lines: the capture panel
// takes the transcript and asks the web service for a draft, the preview
// shows the draft for checking and editing, and "Teklife ekle" hands it to
// the quote editor. All its texts are Turkish, whatever the language.
class VoiceQuoteSheet : public QWidget {
    Q_OBJECT
public:
    // `currency`: the code the editor shows amounts in; it goes with the
    // request and after every unit price.
    explicit VoiceQuoteSheet(QString currency, QWidget* parent = nullptr);
    ~VoiceQuoteSheet() override;

    // Opens the sheet over `anchor`'s window; the result of "Teklife ekle",
    // or nothing when the sheet is left any other way.
    static QCoro::Task<std::optional<VoiceQuoteApplyResult>> show(QWidget* anchor,
                                                                  QString currency);

    const QString& currency() const { return m_currency; }
    VoiceStage stage() const { return m_stage; }
    const std::optional<QString>& errorMessage() const { return m_error; }
    const std::optional<VoiceQuoteDraft>& draft() const { return m_draft; }
    const QList<EditableVoiceItem>& items() const { return m_items; }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }

    // Asks the web service for a draft of the trimmed transcript (at least
    // three characters; nothing is sent otherwise) and shows it.
    QCoro::Task<void> parse();
    // Fills the preview from `draft`, its lines replacing any shown.
    void hydrate(const VoiceQuoteDraft& draft);
    // The microphone: there is no speech capture, so only its message.
    void startRecording();
    QCoro::Task<void> stopAndParse();
    void cancelRecording();
    // "Yeniden söyle": back to the capture panel, the transcript kept.
    void restart();
    // "Teklife ekle": closes with the result when every line passes.
    void apply();
    void removeItem(int index);

    // The parts tests look at.
    QPlainTextEdit* transcriptField() const { return m_transcript; }
    QWidget* capturePanel() const { return m_capture; }
    QWidget* previewPanel() const { return m_preview; }
    QLabel* statusLabel() const { return m_status; }
    AppButton* primaryButton() const { return m_primary; }
    AppButton* secondaryButton() const { return m_secondary; }
    QPushButton* parseButton() const { return m_parse; }
    CircularProgressIndicator* progress() const { return m_progress; }
    EditorField* customerField() const { return m_customer; }
    EditorField* titleField() const { return m_title; }
    EditorField* paymentTermsField() const { return m_paymentTerms; }
    EditorField* notesField() const { return m_notes; }
    QAction* customerMark() const { return m_customerMark; }
    QLabel* rawTranscript() const { return m_rawTranscript; }
    QList<QLabel*> warningLabels() const;
    QList<QWidget*> itemCards() const { return m_itemCards; }
    AppButton* addButton() const { return m_add; }
    AppButton* restartButton() const { return m_restart; }
    // The error text under the panel shown now; empty when hidden.
    QString shownError() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildCapture();
    QWidget* buildPreview();
    void rebuildItems();
    void render();
    void keepFocus();
    void close(std::optional<VoiceQuoteApplyResult> result);

    QString m_currency;
    VoiceRecognitionService m_recognition;
    QList<EditableVoiceItem> m_items;
    qint64 m_elapsedSeconds = 0;
    VoiceStage m_stage = VoiceStage::ready;
    std::optional<QString> m_error;
    std::optional<VoiceQuoteDraft> m_draft;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_capture = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_transcript = nullptr;
    QLabel* m_captureError = nullptr;
    CircularProgressIndicator* m_progress = nullptr;
    QWidget* m_captureButtons = nullptr;
    AppButton* m_secondary = nullptr;
    AppButton* m_primary = nullptr;
    QPushButton* m_parse = nullptr;

    QWidget* m_rawToggle = nullptr;
    AppIconLabel* m_rawChevron = nullptr;
    QLabel* m_rawTranscript = nullptr;
    QVBoxLayout* m_warnings = nullptr;
    EditorField* m_customer = nullptr;
    QAction* m_customerMark = nullptr;
    EditorField* m_title = nullptr;
    QWidget* m_itemBox = nullptr;
    QVBoxLayout* m_itemList = nullptr;
    QList<QWidget*> m_itemCards;
    QList<EditorField*> m_itemNames;  // each card's name field, in the cards' order
    EditorField* m_paymentTerms = nullptr;
    EditorField* m_notes = nullptr;
    QLabel* m_previewError = nullptr;
    AppButton* m_restart = nullptr;
    AppButton* m_add = nullptr;
};

}  // namespace dorvane::app
