// The part of ZXing's library the page carries: its QR reader alone, with the binarizer that copes with
// light falling unevenly on a screen, bundled as the page's global ZXingQR.
export { default as QRCodeReader } from '@zxing/library/esm/core/qrcode/QRCodeReader.js';
export { default as HybridBinarizer } from '@zxing/library/esm/core/common/HybridBinarizer.js';
export { default as RGBLuminanceSource } from '@zxing/library/esm/core/RGBLuminanceSource.js';
export { default as BinaryBitmap } from '@zxing/library/esm/core/BinaryBitmap.js';
export { default as DecodeHintType } from '@zxing/library/esm/core/DecodeHintType.js';
