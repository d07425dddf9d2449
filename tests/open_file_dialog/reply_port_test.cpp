/*
 * Checks a one-message channel from a worker thread to a thread that waits on its event loop. The
 * receiver is taken first and the port is then moved into the worker's closure, so the end of the
 * worker also destroys the port. The waiting side gets the first value, the first error, or an
 * empty optional when the port went away unused.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "open_file_dialog/reply_port.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::open_file_dialog;
using namespace std::chrono_literals;

namespace {

// Waits on the calling thread's loop for the port's first message.
std::optional<QString> awaitFirst(const ReplyPort<QString>::Receiver& receiver) {
    return test::await(receiver.firstMessage());
}

}  // namespace

TEST(ReplyPort, AWorkerAnswersWhileTheWaitingThreadKeepsTurning) {
    ReplyPort<QString> port;
    const auto receiver = port.receiver();
    // The detached worker holds this by reference. That works because it stops reading the flag
    // before it sends, and the test waits for that message before it returns.
    std::atomic<bool> release = false;
    std::thread([port = std::move(port), &release]() mutable {
        while (!release)
            std::this_thread::sleep_for(1ms);
        port.send(QStringLiteral("C:\\Images\\logo.png"));
        port.send(QStringLiteral("a second message is not seen"));
    }).detach();

    // The worker blocks; the waiting thread's timers go on firing meanwhile.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The fifth tick frees the worker, so the answer can come only after the loop has turned.
        // If the wait blocked the loop, the flag would stay false and no message would be sent.
        if (++ticks == 5)
            release = true;
    });
    timer.start(1);
    EXPECT_EQ(awaitFirst(receiver), "C:\\Images\\logo.png");
    EXPECT_GE(ticks, 5);
}

TEST(ReplyPort, AWorkerThatEndsWithoutAnAnswerNeverLeavesTheWaitHanging) {
    // It ends without a word: no message.
    {
        ReplyPort<QString> port;
        const auto receiver = port.receiver();
        // The closure owns the port and does nothing with it; its destruction is what ends the
        // wait.
        std::thread([port = std::move(port)] {}).detach();
        EXPECT_EQ(awaitFirst(receiver), std::nullopt);
    }
    // It fails: the error reaches the waiting side, and only the first word counts.
    {
        ReplyPort<QString> port;
        const auto receiver = port.receiver();
        std::thread([port = std::move(port)]() mutable {
            port.sendError(std::make_exception_ptr(std::runtime_error("no dialog library")));
            port.send(QStringLiteral("too late"));
        }).detach();
        try {
            awaitFirst(receiver);
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no dialog library");
        }
    }
    // It answered before anyone waited.
    {
        ReplyPort<QString> port;
        const auto receiver = port.receiver();
        std::thread worker([port = std::move(port)]() mutable { port.send("early"); });
        // Joining makes sure the message was sent before the wait starts, so the value has to be
        // kept for a late reader.
        worker.join();
        EXPECT_EQ(awaitFirst(receiver), "early");
    }
}

TEST(ReplyPort, WaitsAtOnceEachGetTheirOwnAnswer) {
    std::vector<ReplyPort<QString>::Receiver> receivers;
    for (int i = 0; i < 8; ++i) {
        ReplyPort<QString> port;
        receivers.push_back(port.receiver());
        std::thread([port = std::move(port), i]() mutable {
            // The sleeps run from 8 ms for i = 0 down to 1 ms for i = 7, so answers tend to arrive
            // in reverse while they are read in index order. A mix-up between ports would show as
            // a wrong number.
            std::this_thread::sleep_for(std::chrono::milliseconds(8 - i));
            port.send(QString::number(i));
        }).detach();
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(awaitFirst(receivers[i]), QString::number(i));
}
