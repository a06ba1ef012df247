#include "frontends/win32/png_codec.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "frontends/win32/atomic_save.h"
#include "frontends/win32/win32_api.h"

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

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then IHDR's length and type: the chunk after it starts here.
constexpr std::size_t kAfterIhdr = kPngHeaderBytes;

// The metadata format of a tEXt chunk's reader, as WIC names it
// (GUID_MetadataFormatChunktEXt, which not every import library carries).
constexpr GUID kTextChunkFormat{
    0x568d8936, 0xc0a9, 0x4923, {0x90, 0x5d, 0xdf, 0x2b, 0x38, 0x23, 0x8f, 0xbc}};

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// The CRC-32 a PNG chunk ends with, over its type and data.
std::uint32_t ChunkCrc(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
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
  AppendBigEndian(chunk, ChunkCrc(std::span(chunk).subspan(4)));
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

std::wstring HresultReason(HRESULT result) {
  return ErrorReason(HRESULT_FACILITY(result) == FACILITY_WIN32
                         ? static_cast<unsigned long>(HRESULT_CODE(result))
                         : static_cast<unsigned long>(result));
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
  if (ReadPngHeader(*png).status != PngHeaderStatus::kRead) return std::nullopt;
  std::vector<std::uint8_t> chunks;
  for (const auto& [keyword, text] : unwritten) {
    const std::vector<std::uint8_t> chunk = TextChunk(keyword, text);
    chunks.insert(chunks.end(), chunk.begin(), chunk.end());
  }
  png->insert(png->begin() + kAfterIhdr, chunks.begin(), chunks.end());
  return png;
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (!CreateFactory(factory)) return std::nullopt;
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size())))) {
    return std::nullopt;
  }
  std::optional<DecodedImage> image = DecodeStream(factory.get(), stream.get());
  if (image) {
    for (Pixel& pixel : image->pixels) pixel |= 0xFF000000u;
  }
  return image;
}

PngHeader ReadPngHeader(std::span<const std::uint8_t> start) {
  PngHeader header;
  const std::size_t signature = std::min(start.size(), kPngSignature.size());
  if (signature == 0 ||
      !std::equal(start.begin(), start.begin() + signature, kPngSignature.begin())) {
    return header;
  }
  // A PNG's signature, cut short or followed by no whole IHDR chunk.
  header.status = PngHeaderStatus::kDamaged;
  if (start.size() < kPngHeaderBytes) return header;
  const std::uint8_t* ihdr = start.data() + kPngSignature.size();
  if (ReadBigEndian(ihdr) != 13 ||
      std::string_view(reinterpret_cast<const char*>(ihdr + 4), 4) != "IHDR") {
    return header;
  }
  if (ChunkCrc(start.subspan(12, 17)) != ReadBigEndian(start.data() + 29)) return header;
  const std::uint32_t width = ReadBigEndian(ihdr + 8);
  const std::uint32_t height = ReadBigEndian(ihdr + 12);
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return header;
  header.status = PngHeaderStatus::kRead;
  header.width = width;
  header.height = height;
  return header;
}

PngFile ReadPngFile(const std::wstring& path, int largestSide) {
  PngFile file;
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (!CreateFactory(factory)) {
    file.reason = L"the Windows Imaging Component is not available";
    return file;
  }
  // The file is read through one stream: its header first, then, only for
  // a picture small enough, all of it.
  ComPtr<IWICStream> stream;
  HRESULT result = factory->CreateStream(stream.out());
  if (SUCCEEDED(result)) result = stream->InitializeFromFilename(path.c_str(), GENERIC_READ);
  std::array<std::uint8_t, kPngHeaderBytes> start{};
  ULONG read = 0;
  if (SUCCEEDED(result)) result = stream->Read(start.data(), kPngHeaderBytes, &read);
  if (FAILED(result)) {
    file.reason = HresultReason(result);
    return file;
  }
  const PngHeader header = ReadPngHeader(std::span(start).first(read));
  switch (header.status) {
    case PngHeaderStatus::kNotAPng:
      file.status = PngFileStatus::kNotAPng;
      return file;
    case PngHeaderStatus::kDamaged:
      file.status = PngFileStatus::kDamaged;
      return file;
    case PngHeaderStatus::kRead:
      break;
  }
  file.width = header.width;
  file.height = header.height;
  if (header.width > largestSide || header.height > largestSide) {
    file.status = PngFileStatus::kTooLarge;
    return file;
  }
  LARGE_INTEGER origin{};
  std::optional<DecodedImage> image;
  if (SUCCEEDED(stream->Seek(origin, STREAM_SEEK_SET, nullptr))) {
    image = DecodeStream(factory.get(), stream.get());
  }
  // A decoder that disagrees with the header read a different picture.
  if (!image || image->width != header.width || image->height != header.height) {
    file.status = PngFileStatus::kDamaged;
    return file;
  }
  file.status = PngFileStatus::kRead;
  file.image = std::move(*image);
  return file;
}
