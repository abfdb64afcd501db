/*
 * Passes text to a Channel as raw bytes.
 */
#include "platform/files/text_output_stream.h"

#include "platform/internal/channel.h"

namespace tessel {

TextOutputStream::TextOutputStream(std::unique_ptr<Channel> channel) : channel_(std::move(channel)) {}
TextOutputStream::~TextOutputStream() = default;

void TextOutputStream::Write(std::string_view text) {
  // A failed write is not reported here: WriteError and Close report it.
  channel_->Write(text.data(), static_cast<std::int64_t>(text.size()));
}

void TextOutputStream::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

bool TextOutputStream::WriteError() const { return channel_->WriteError(); }
// Close is where a written file replaces its target.
bool TextOutputStream::Close() { return channel_->Close(); }

}  // namespace tessel
