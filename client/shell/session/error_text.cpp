/*
 * Turns a caught exception into a sentence for the user in the client's language by testing its
 * dynamic type, transport failures first. A channel error picks its text by kind, and two kinds
 * add the server's limit when it is known. A server exception passes its own message through
 * RefusalText. An unreadable answer and a program fault get fixed texts, and anything else shows
 * its own what(). LogErrorDetail is the partner call: callers show UserErrorText's sentence and
 * log the raw text with LogErrorDetail.
 */
#include "client/shell/session/error_text.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "client/shell/session/prompts.h"
#include "client/shell/session/refusal_text.h"
#include "platform/rpc/errors.h"

namespace vex::client {
namespace {

// The category the header names; LogErrorDetail writes under it, so these messages can be filtered
// by "vex.client".
Q_LOGGING_CATEGORY(kClientLog, "vex.client")

}  // namespace

// The casts are tried in order and the first match decides; only an exception that none of them
// matches reaches the what() fallback at the end.
QString UserErrorText(const std::exception& error) {
  if (const auto* channel = dynamic_cast<const rpc::ChannelError*>(&error)) {
    switch (channel->GetKind()) {
      case rpc::ChannelError::Kind::kUnreachable:
        return Text("Errors",
                    "The server cannot be reached. Check that it is running and that this computer is "
                    "connected to the network, then try again.");
      case rpc::ChannelError::Kind::kTimedOut:
        return Text("Errors",
                    "The server did not answer in time. Try again in a moment; if it keeps happening, "
                    "tell your administrator.");
      case rpc::ChannelError::Kind::kTooSlow:
        // A rate of zero means the server named no limit, so the number is left out. Otherwise %L1
        // formats it with the locale's digit grouping: a rate of 2048 shows as "2,048" in English.
        if (channel->LeastRate() == 0)
          return Text("Errors",
                      "The upload to the server was too slow, and the server stopped it. Try again over a faster "
                      "connection; if it keeps happening, tell your administrator.");
        return Text("Errors",
                    "The upload to the server was too slow for its \"Whole Body Rate\" of %L1 bytes a second, and "
                    "the server stopped it. Try again over a faster connection; if it keeps happening, tell your "
                    "administrator.")
            .arg(static_cast<qulonglong>(channel->LeastRate()));
      case rpc::ChannelError::Kind::kTooLarge:
        // Same rule as for the rate: zero means no known limit, so the text without a number is
        // used.
        if (channel->RequestLimit() == 0)
          return Text("Errors",
                      "The request was larger than the server takes, and the server refused it. Send less at once "
                      "(a smaller attachment, for instance); if you need to send more, tell your administrator.");
        return Text("Errors",
                    "The server takes at most %L1 bytes in one request, and refused this larger one. Send less at "
                    "once (a smaller attachment, for instance); if you need to send more, tell your administrator.")
            .arg(static_cast<qulonglong>(channel->RequestLimit()));
      case rpc::ChannelError::Kind::kBusy:
        return Text("Errors",
                    "The server is reading too many large requests at the moment, and refused this one. Try again "
                    "in a few minutes; if it keeps happening, tell your administrator.");
      case rpc::ChannelError::Kind::kPaused:
        return Text("Errors",
                    "A large request of yours came too slowly lately, so the server takes none of your large "
                    "requests for a few minutes. Try again then, over a faster connection if you can; if it keeps "
                    "happening, tell your administrator.");
      // kFailed leaves the switch, as does any kind that has no case, and gets the general
      // connection text below.
      case rpc::ChannelError::Kind::kFailed:
        break;
    }
    return Text("Errors",
                "The connection to the server failed. Try again; if it keeps happening, check the "
                "server address with your administrator.");
  }
  // The server's own words, without the transport's preamble; a refusal it writes in known
  // sentences in the program's language.
  if (const auto* server = dynamic_cast<const rpc::ServerException*>(&error))
    return RefusalText(server->ServerMessage());
  if (dynamic_cast<const rpc::StreamError*>(&error) != nullptr)
    return Text("Errors",
                "The server's answer could not be read. Check that the server address leads to a VEX "
                "Server.");
  // A fault of the program itself (an index out of range): the library's words tell the user
  // nothing; the log keeps them.
  if (dynamic_cast<const std::logic_error*>(&error) != nullptr) return Text("Errors", "An unexpected error occurred.");
  // Any other exception, such as the runtime_error that LogonAttempt::Run raises with an already
  // translated text, is shown as its what(), read as UTF-8.
  return QString::fromUtf8(error.what());
}

// Written at warning level; the user sees only UserErrorText's sentence.
void LogErrorDetail(const std::exception& error) { qCWarning(kClientLog).noquote() << error.what(); }

}  // namespace vex::client
