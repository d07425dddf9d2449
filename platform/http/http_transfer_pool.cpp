/*
 * Runs transfers on a bounded set of worker threads and posts their outcomes to the UI thread. One
 * Pool, made at first use, lists each transfer from start() until its run ends, so that close()
 * can cancel them when the application object is destroyed. m_mutex guards that list and
 * m_closing, which stops new starts and late deliveries.
 */
#include "platform/http/http_transfer_pool.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <mutex>
#include <set>

#include "platform/http/http_transfer.h"

namespace dorvane::platform::http::HttpTransferPool {

namespace {

// Calls wait on the network, not on the processor: more may run at once
// than there are cores. Further ones wait for a free worker.
constexpr int kMaxWorkers = 16;

class Pool {
public:
    Pool() {
        m_workers.setMaxThreadCount(kMaxWorkers);
        m_workers.setObjectName(QStringLiteral("http-transfers"));
        qAddPostRoutine(&Pool::closeInstance);
    }

    void start(std::shared_ptr<HttpTransfer> transfer, std::function<void(TransferOutcome)> done) {
        {
            std::lock_guard lock(m_mutex);
            if (m_closing)
                return;
            // Listed before it is queued, so close() also cancels a transfer still waiting for a
            // worker; its run() then returns at once.
            m_running.insert(transfer);
        }
        m_workers.start([this, transfer = std::move(transfer), done = std::move(done)]() mutable {
            TransferOutcome outcome = transfer->run();
            // Held until the outcome is posted: close() cannot slip in between the check of
            // m_closing and the post, so the application object is still there to receive it.
            std::lock_guard lock(m_mutex);
            m_running.erase(transfer);
            if (m_closing)
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [done = std::move(done), outcome = std::move(outcome)]() mutable {
                    done(std::move(outcome));
                },
                Qt::QueuedConnection);
        });
    }

    static Pool& instance() {
        static Pool pool;
        return pool;
    }

private:
    static void closeInstance() { instance().close(); }

    // Ends what runs and joins the workers, before the application is gone.
    void close() {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            for (const std::shared_ptr<HttpTransfer>& transfer : m_running)
                transfer->cancel();
        }
        // Waits without the lock, since each worker needs it to take its transfer off the list;
        // holding it here would deadlock.
        m_workers.waitForDone();
    }

    QThreadPool m_workers;
    std::mutex m_mutex;
    std::set<std::shared_ptr<HttpTransfer>> m_running;
    bool m_closing = false;
};

}  // namespace

void start(std::shared_ptr<HttpTransfer> transfer, std::function<void(TransferOutcome)> done) {
    Pool::instance().start(std::move(transfer), std::move(done));
}

}  // namespace dorvane::platform::http::HttpTransferPool
