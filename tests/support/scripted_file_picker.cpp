/*
 * Puts a scripted picker in place of the platform's and feeds it from a queue. The test's object
 * adds answers at the back of the shared `State`, and the installed `Scripted` takes them from the
 * front, one for each pick. Since both hold the state, a picker still referenced elsewhere keeps
 * working on valid data after the test's object has gone.
 */
#include "tests/support/scripted_file_picker.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <deque>
#include <variant>

#include "open_file_dialog/file_picker_platform.h"
#include "open_file_dialog/windows_platform_file.h"
#include "platform/async/completer.h"

namespace dorvane::test {

using open_file_dialog::PlatformFile;

namespace {

struct Cancel {};
using Answer = std::variant<QString, Cancel, std::exception_ptr>;

}  // namespace

struct ScriptedFilePicker::State {
    std::deque<Answer> answers;
    int picks = 0;
};

namespace {

class Scripted final : public open_file_dialog::FilePickerPlatform {
public:
    explicit Scripted(std::shared_ptr<ScriptedFilePicker::State> state)
        : m_state(std::move(state)) {}

    QCoro::Task<std::shared_ptr<PlatformFile>> pickFile() override {
        // The answer is taken during the call itself, not when the task is awaited, so overlapping
        // picks get theirs in the order of the calls.
        ++m_state->picks;
        std::optional<Answer> answer;
        if (m_state->answers.empty()) {
            ADD_FAILURE() << "FilePicker::pickFile() was called with no answer scripted";
        } else {
            answer = std::move(m_state->answers.front());
            m_state->answers.pop_front();
        }
        return answerLater(std::move(answer));
    }

private:
    static QCoro::Task<std::shared_ptr<PlatformFile>> answerLater(std::optional<Answer> answer) {
        // The answer lives by value in the coroutine and the function is static, so a pick under
        // way does not depend on the picker object.
        platform::Completer<void> turn;
        QTimer::singleShot(0, [turn] { turn.complete(); });
        co_await turn.future();
        // A pick with nothing scripted ends like a cancel, with a null file.
        if (!answer || std::holds_alternative<Cancel>(*answer))
            co_return std::shared_ptr<PlatformFile>();
        // Thrown inside the coroutine, the error reaches whoever awaits the task.
        if (const auto* error = std::get_if<std::exception_ptr>(&*answer))
            std::rethrow_exception(*error);
        co_return std::make_shared<open_file_dialog::WindowsPlatformFile>(
            open_file_dialog::WindowsPlatformFile::fromPath(std::get<QString>(*answer)));
    }

    std::shared_ptr<ScriptedFilePicker::State> m_state;
};

}  // namespace

ScriptedFilePicker::ScriptedFilePicker()
    : m_state(std::make_shared<State>()),
      m_previous(open_file_dialog::FilePickerPlatform::instance()) {
    open_file_dialog::FilePickerPlatform::setInstance(std::make_shared<Scripted>(m_state));
}

ScriptedFilePicker::~ScriptedFilePicker() {
    open_file_dialog::FilePickerPlatform::setInstance(m_previous);
}

void ScriptedFilePicker::pickPath(const QString& path) {
    m_state->answers.emplace_back(path);
}

void ScriptedFilePicker::cancel() {
    m_state->answers.emplace_back(Cancel{});
}

void ScriptedFilePicker::fail(std::exception_ptr error) {
    m_state->answers.emplace_back(std::move(error));
}

int ScriptedFilePicker::pickCount() const {
    return m_state->picks;
}

int ScriptedFilePicker::pendingAnswers() const {
    return int(m_state->answers.size());
}

}  // namespace dorvane::test
