#include "frontends/win32/png_codec.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "edit/png_check.h"
#include "frontends/win32/atomic_save.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/win32_api.h"
#include "shell/file_kind.h"

// After windows.h: WIC's interfaces need its types.
#include <objidl.h>
#include <wincodec.h>
#include <wincodecsdk.h>

namespace {

// COM for the length of one call, whatever the caller's thread has set up:
// CoInitializeEx answers S_FALSE when it was already on, which still needs
// its CoUninitialize, and RPC_E_CHANGED_MODE when another model is on,
// which needs none.
class ComScope {
 public:
  ComScope() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// Holds one interface pointer and releases it.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* operator->() const { return pointer_; }
  T* get() const { return pointer_; }
  T** out() { return &pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  T* pointer_ = nullptr;
};

bool CreateFactory(ComPtr<IWICImagingFactory>& factory) {
  return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.out())));
}

std::optional<std::vector<std::uint8_t>> StreamBytes(IStream* stream) {
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start{};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return std::nullopt;
  ULONG read = 0;
  if (!bytes.empty() &&
      (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

// --- PNG chunks -------------------------------------------------------------------

// The signature, then the IHDR chunk: the chunk after it starts here.
constexpr std::size_t kAfterIhdr = velnor::kPngHeaderBytes;

// The metadata format of a tEXt chunk's reader, as WIC names it
// (GUID_MetadataFormatChunktEXt, which not every import library carries).
constexpr GUID kTextChunkFormat{
    0x568d8936, 0xc0a9, 0x4923, {0x90, 0x5d, 0xdf, 0x2b, 0x38, 0x23, 0x8f, 0xbc}};

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// What a tEXt keyword may be: 1 to 79 printable Latin-1 characters, no
// space at either end and no two in a row.
bool IsTextKeyword(std::string_view keyword) {
  if (keyword.empty() || keyword.size() > 79) return false;
  if (keyword.front() == ' ' || keyword.back() == ' ') return false;
  if (keyword.find("  ") != std::string_view::npos) return false;
  return std::all_of(keyword.begin(), keyword.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 32 && code <= 126) || code >= 161;
  });
}

// The tEXt chunk of one entry.
std::vector<std::uint8_t> TextChunk(const std::string& keyword, const std::string& text) {
  std::vector<std::uint8_t> chunk;
  AppendBigEndian(chunk, static_cast<std::uint32_t>(keyword.size() + 1 + text.size()));
  for (char c : std::string_view("tEXt")) chunk.push_back(static_cast<std::uint8_t>(c));
  chunk.insert(chunk.end(), keyword.begin(), keyword.end());
  chunk.push_back(0);
  chunk.insert(chunk.end(), text.begin(), text.end());
  AppendBigEndian(chunk, velnor::PngCrc(std::span(chunk).subspan(4)));
  return chunk;
}

// "/tEXt/{str=keyword}", the metadata query that names one text entry.
std::wstring TextQuery(const std::string& keyword) {
  std::wstring query = L"/tEXt/{str=";
  for (char c : keyword) query += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return query + L"}";
}

// Hands the texts to the frame's metadata writer, as WIC writes text
// chunks; answers those it did not take. Wine's PNG encoder takes none
// (SetMetadataByName is not implemented there).
PngTexts SetFrameTexts(IWICBitmapFrameEncode* frame, const PngTexts& texts) {
  if (texts.empty()) return {};
  ComPtr<IWICMetadataQueryWriter> writer;
  if (FAILED(frame->GetMetadataQueryWriter(writer.out())) || !writer) return texts;
  PngTexts refused;
  for (const auto& [keyword, text] : texts) {
    PROPVARIANT value{};
    value.vt = VT_LPSTR;
    value.pszVal = const_cast<char*>(text.c_str());
    if (FAILED(writer->SetMetadataByName(TextQuery(keyword).c_str(), &value))) {
      refused.emplace_back(keyword, text);
    }
  }
  return refused;
}

// The text entries of a decoded frame: each tEXt chunk is a metadata block
// of its own, whose one item is keyword and text.
PngTexts FrameTexts(IWICBitmapFrameDecode* frame) {
  PngTexts texts;
  ComPtr<IWICMetadataBlockReader> blocks;
  if (FAILED(frame->QueryInterface(__uuidof(IWICMetadataBlockReader),
                                   reinterpret_cast<void**>(blocks.out())))) {
    return texts;
  }
  UINT count = 0;
  if (FAILED(blocks->GetCount(&count))) return texts;
  for (UINT i = 0; i < count; ++i) {
    ComPtr<IWICMetadataReader> reader;
    GUID format{};
    if (FAILED(blocks->GetReaderByIndex(i, reader.out())) ||
        FAILED(reader->GetMetadataFormat(&format)) || format != kTextChunkFormat) {
      continue;
    }
    UINT items = 0;
    if (FAILED(reader->GetCount(&items))) continue;
    for (UINT j = 0; j < items; ++j) {
      PROPVARIANT schema{};
      PROPVARIANT id{};
      PROPVARIANT value{};
      if (SUCCEEDED(reader->GetValueByIndex(j, &schema, &id, &value)) && id.vt == VT_LPSTR &&
          value.vt == VT_LPSTR && id.pszVal != nullptr && value.pszVal != nullptr) {
        texts.emplace_back(id.pszVal, value.pszVal);
      }
      ::PropVariantClear(&schema);
      ::PropVariantClear(&id);
      ::PropVariantClear(&value);
    }
  }
  return texts;
}

// Decodes the first frame of stream as 32-bit BGRA, which in memory is a
// 0xAARRGGBB word per pixel.
std::optional<DecodedImage> DecodeStream(IWICImagingFactory* factory, IWICStream* stream) {
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> converted;
  GUID container{};
  if (FAILED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
      FAILED(decoder->GetContainerFormat(&container)) || container != GUID_ContainerFormatPng ||
      FAILED(decoder->GetFrame(0, frame.out())) ||
      FAILED(
          ::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.out()))) {
    return std::nullopt;
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) {
    return std::nullopt;
  }
  DecodedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  const UINT stride = width * sizeof(Pixel);
  if (FAILED(converted->CopyPixels(nullptr, stride, stride * height,
                                   reinterpret_cast<BYTE*>(image.pixels.data())))) {
    return std::nullopt;
  }
  image.texts = FrameTexts(frame.get());
  return image;
}

// The picture in a PNG file's bytes, its alpha as the file has it.
std::optional<DecodedImage> DecodeBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > MAXDWORD) return std::nullopt;
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (!CreateFactory(factory)) return std::nullopt;
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size())))) {
    return std::nullopt;
  }
  return DecodeStream(factory.get(), stream.get());
}

// Owns a file handle.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Reads into buffer from the handle's position: the bytes read, 0 at the
// end of the file, -1 when reading failed.
std::int64_t ReadSome(HANDLE handle, std::span<std::uint8_t> buffer) {
  DWORD read = 0;
  const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
  if (!::ReadFile(handle, buffer.data(), size, &read, nullptr)) return -1;
  return read;
}

velnor::PictureFile CannotRead(std::string_view reason) {
  velnor::PictureFile file;
  file.error = velnor::PictureReadError::kCannotRead;
  file.reason = std::string(reason);
  return file;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Pixel* pixels, int width, int height,
                                                   const PngTexts& texts) {
  if (pixels == nullptr || width <= 0 || height <= 0) return std::nullopt;
  for (const auto& [keyword, text] : texts) {
    if (!IsTextKeyword(keyword) || text.find('\0') != std::string::npos) return std::nullopt;
  }
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (!CreateFactory(factory)) return std::nullopt;

  // The pixel surface's 0xFFRRGGBB words lie in memory as B, G, R, unused:
  // WIC's 32bppBGR, which the encoder converts to the RGB it writes.
  const UINT stride = static_cast<UINT>(width) * sizeof(Pixel);
  const UINT size = stride * static_cast<UINT>(height);
  ComPtr<IWICBitmap> source;
  if (FAILED(factory->CreateBitmapFromMemory(
          static_cast<UINT>(width), static_cast<UINT>(height), GUID_WICPixelFormat32bppBGR, stride,
          size, reinterpret_cast<BYTE*>(const_cast<Pixel*>(pixels)), source.out()))) {
    return std::nullopt;
  }

  ComPtr<IStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), options.out())) ||
      FAILED(frame->Initialize(options.get())) ||
      FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) ||
      FAILED(frame->SetPixelFormat(&format))) {
    return std::nullopt;
  }
  const PngTexts unwritten = SetFrameTexts(frame.get(), texts);
  if (FAILED(frame->WriteSource(source.get(), nullptr)) || FAILED(frame->Commit()) ||
      FAILED(encoder->Commit())) {
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> png = StreamBytes(stream.get());
  if (!png || unwritten.empty()) return png;
  // The entries the encoder would not write go in as tEXt chunks of our
  // own, right after IHDR, where every reader meets them before the pixels.
  if (velnor::ReadPngHeader(*png).status != velnor::PngHeaderStatus::kRead) return std::nullopt;
  std::vector<std::uint8_t> chunks;
  for (const auto& [keyword, text] : unwritten) {
    const std::vector<std::uint8_t> chunk = TextChunk(keyword, text);
    chunks.insert(chunks.end(), chunk.begin(), chunk.end());
  }
  png->insert(png->begin() + kAfterIhdr, chunks.begin(), chunks.end());
  return png;
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes) {
  std::optional<DecodedImage> image = DecodeBytes(bytes);
  if (image) {
    for (Pixel& pixel : image->pixels) pixel |= 0xFF000000u;
  }
  return image;
}

velnor::PictureFile ReadPngFile(const std::wstring& path, int largestSide) {
  using velnor::PictureReadError;
  const FileHandle handle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // A folder is refused for access, which is not the reason. Its
    // attributes are asked only after the open failed, so that a pipe's
    // name is opened once.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return CannotRead(velnor::NotAFileReason(velnor::FileKind::kFolder));
    }
    return CannotRead(Utf8FromWide(ErrorReason(error)));
  }
  // Opening a pipe or a device does not wait, but reading one does, for its
  // writer or for typing.
  switch (::GetFileType(handle.get())) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_PIPE:
      return CannotRead(velnor::NotAFileReason(velnor::FileKind::kNamedPipe));
    default:
      return CannotRead(velnor::NotAFileReason(velnor::FileKind::kDevice));
  }
  velnor::PictureFile file = velnor::CheckPngFile(
      [&handle](std::span<std::uint8_t> buffer) { return ReadSome(handle.get(), buffer); },
      largestSide);
  if (file.error == PictureReadError::kCannotRead) {
    file.reason = Utf8FromWide(ErrorReason(::GetLastError()));
  }
  if (file.error != PictureReadError::kNone) return file;
  // A whole PNG, small enough: all of it, from its start, for WIC.
  LARGE_INTEGER size{};
  const LARGE_INTEGER origin{};
  if (!::GetFileSizeEx(handle.get(), &size) ||
      !::SetFilePointerEx(handle.get(), origin, nullptr, FILE_BEGIN)) {
    return CannotRead(Utf8FromWide(ErrorReason(::GetLastError())));
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  for (std::size_t done = 0; done < bytes.size();) {
    const std::int64_t read = ReadSome(handle.get(), std::span(bytes).subspan(done));
    if (read < 0) return CannotRead(Utf8FromWide(ErrorReason(::GetLastError())));
    if (read == 0) {
      bytes.resize(done);
      break;
    }
    done += static_cast<std::size_t>(read);
  }
  std::optional<DecodedImage> image = DecodeBytes(bytes);
  // A decoder that disagrees with the header read a different picture.
  if (!image || image->width != file.width || image->height != file.height) {
    file.error = PictureReadError::kDamaged;
    file.reason = "its pixel data does not decode";
    return file;
  }
  file.picture.width = image->width;
  file.picture.height = image->height;
  file.picture.pixels = std::move(image->pixels);
  file.picture.texts = std::move(image->texts);
  return file;
}
