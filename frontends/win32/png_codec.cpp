#include "frontends/win32/png_codec.h"

#include <cstring>

#include "frontends/win32/win32_api.h"

// After windows.h: WIC's interfaces need its types.
#include <objidl.h>
#include <wincodec.h>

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

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Pixel* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return std::nullopt;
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
      FAILED(frame->SetPixelFormat(&format)) || FAILED(frame->WriteSource(source.get(), nullptr)) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return std::nullopt;
  }
  return StreamBytes(stream.get());
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (!CreateFactory(factory)) return std::nullopt;

  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> converted;
  GUID container{};
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
      FAILED(decoder->GetContainerFormat(&container)) || container != GUID_ContainerFormatPng ||
      FAILED(decoder->GetFrame(0, frame.out())) ||
      FAILED(
          ::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.out()))) {
    return std::nullopt;
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(converted->GetSize(&width, &height))) return std::nullopt;
  DecodedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  const UINT stride = width * sizeof(Pixel);
  if (FAILED(converted->CopyPixels(nullptr, stride, stride * height,
                                   reinterpret_cast<BYTE*>(image.pixels.data())))) {
    return std::nullopt;
  }
  for (Pixel& pixel : image.pixels) pixel |= 0xFF000000u;
  return image;
}
