/*
 * Throttles recovery writes with a single-shot timer. The first change writes at once and starts
 * the timer; later changes only mark the copy pending, and the timeout writes that copy and starts
 * the timer again. The slot is made on the first write. A failure is reported once, and after it
 * no new slot is tried.
 */
#include "app/RecoveryKeeper.h"

#include "app/UserDialogs.h"

#include <QFile>

#include <exception>

namespace korvo {

namespace {

constexpr int ThrottleMs = 2000; // at most one write every two seconds

} // namespace

RecoveryKeeper::RecoveryKeeper(std::string folder, std::function<void(const std::string&)> reportError,
                               QObject* parent)
    : QObject(parent), folder_(std::move(folder)), reportError_(std::move(reportError))
{
    throttle_.setSingleShot(true);
    throttle_.setInterval(ThrottleMs);
    connect(&throttle_, &QTimer::timeout, this, [this] {
        if (pending_)
            write();
    });
}

void RecoveryKeeper::changed(bool modified, const SceneBank& bank, const std::string& fileName)
{
    if (!modified) {
        discard();
        return;
    }
    bank_ = bank;
    fileName_ = fileName;
    pending_ = true;
    // For example, changes at 0 s, 0.5 s and 1.5 s are written twice: at 0 s, and at 2 s with the
    // bank as it was at 1.5 s.
    if (!throttle_.isActive())
        write();
}

void RecoveryKeeper::writeNow()
{
    if (pending_)
        write();
}

void RecoveryKeeper::discard()
{
    pending_ = false;
    // Stopping the timer lets the next change write at once. slot_ stays made, so a later write
    // reuses it.
    throttle_.stop();
    if (slot_) {
        try {
            slot_->Remove();
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
}

void RecoveryKeeper::write()
{
    pending_ = false;
    // The timer starts even when the slot is missing or the write fails, so the two-second spacing
    // holds either way.
    throttle_.start();
    if (!ensureSlot())
        return;
    try {
        slot_->Write(fileName_, bank_);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

bool RecoveryKeeper::ensureSlot()
{
    if (slot_)
        return true;
    // Once a failure has been reported, making the slot is not tried again.
    if (failed_)
        return false;
    try {
        slot_.emplace(folder_);
        return true;
    } catch (const std::exception& e) {
        fail(e.what());
        return false;
    }
}

void RecoveryKeeper::fail(const std::string& message)
{
    // Said once; the editor goes on without crash recovery.
    if (failed_)
        return;
    failed_ = true;
    if (reportError_)
        reportError_(message);
}

void RecoveryKeeper::offerOrphans(UserDialogs& dialogs, const std::function<void(const RecoveredScenes&)>& restore)
{
    for (ClaimedRecoveryFile& claim : ClaimOrphanedRecoveryFiles(folder_)) {
        const RecoveryReadResult found = claim.Read();
        if (!found.Contents) {
            // Never loaded half: kept aside for a look, and never offered again.
            const std::string moved = claim.MoveAside();
            QString text = QString::fromLocal8Bit(found.Message.c_str());
            if (!moved.empty())
                text += QStringLiteral("\nIt was moved to %1.").arg(QFile::decodeName(moved.c_str()));
            dialogs.warn(text);
            continue;
        }
        switch (dialogs.ask(DialogIcon::Confirmation, RestoreRecoveryQuestion, DialogButtons::YesNo)) {
        case DialogAnswer::Yes:
            restore(*found.Contents);
            // Written to this editor's own file before the old one goes.
            writeNow();
            claim.Delete();
            return;
        case DialogAnswer::No:
            claim.Delete();
            break;
        // Cancel, or any other answer, leaves this file in place and goes on to the next claimed
        // file.
        default:
            break; // kept for a later start
        }
    }
}

} // namespace korvo
