// SPDX-License-Identifier: MIT
#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "utf8.h"

namespace kalvorin {

// Bytes gather in OutputBuffer, pass to its ByteSink once the capacity is reached, and the
// descriptor sink repeats write(2) until none is left. The first errno value a sink returns stays
// in the buffer, and ErrorCause can word it in French. No destructor flushes, so the owner must
// call Flush at the end, before reading Error.
int FileDescriptorSink::WriteAll(std::string_view bytes)
{
    if (closed_) return EBADF;
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Waits without a time limit; poll's own result can be ignored, because the next write
            // meets any error itself.
            pollfd ready{fd_, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t capacity) : sink_(sink), capacity_(capacity)
{
    pending_.reserve(capacity);
}

void OutputBuffer::Write(std::string_view bytes)
{
    pending_.append(bytes);
    FlushWhenFull();
}

void OutputBuffer::Write(char byte)
{
    pending_.push_back(byte);
    FlushWhenFull();
}

void OutputBuffer::WriteUtf16(std::u16string_view text)
{
    AppendUtf8(pending_, text);
    FlushWhenFull();
}

void OutputBuffer::FlushWhenFull()
{
    // The capacity is a threshold, not a maximum: with capacity 4, three bytes held and ten added
    // go out as thirteen in one call.
    if (pending_.size() >= capacity_) Flush();
}

void OutputBuffer::Flush()
{
    // After a failure the sink is no longer called, so the first error is kept, and clearing still
    // happens, so memory does not grow.
    if (!pending_.empty() && error_ == 0) error_ = sink_.WriteAll(pending_);
    pending_.clear();
}

std::string ErrorCause(int error)
{
    switch (error) {
    case ENOSPC: return "plus de place sur le périphérique";
    case EPIPE: return "le tube est fermé, plus personne ne lit";
    case EBADF: return "le descripteur est fermé";
    case EIO: return "erreur d'entrée-sortie";
    case EFBIG: return "fichier trop gros";
    case EDQUOT: return "quota de disque dépassé";
    case EACCES:
    case EPERM: return "permission refusée";
    case EROFS: return "système de fichiers en lecture seule";
    case ENOENT: return "fichier ou dossier introuvable";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ELOOP: return "trop de liens symboliques";
    case ECONNRESET: return "connexion réinitialisée";
    case ENOMEM: return "mémoire insuffisante";
    default: return "erreur système " + std::to_string(error);
    }
}

}  // namespace kalvorin
