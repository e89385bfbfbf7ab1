// Makes the receipt byte streams the printer tests render. Run it outside the repository:
//   mkdir /tmp/receipts && cd /tmp/receipts && npm install @point-of-sale/receipt-printer-encoder@4.0.1
//   node /path/to/tests/printer/receipts/make_receipts.mjs /path/to/tests/printer/receipts
// The streams are checked in, so the tests need neither node nor the network.

import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(join(process.cwd(), 'package.json'));
const Encoder = require('@point-of-sale/receipt-printer-encoder');
const target = process.argv[2] || '.';

// A checkerboard of 4-dot squares, black where ((x / 4) + (y / 4)) is even: the tests check
// the printed image against this rule dot for dot.
function checkerboard(width, height) {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const black = ((x >> 2) + (y >> 2)) % 2 === 0;
      data.set(black ? [0, 0, 0, 255] : [255, 255, 255, 255], (y * width + x) * 4);
    }
  }
  return {width, height, data};
}

function receipt(imageMode, cut) {
  const encoder = new Encoder({columns: 48, imageMode});
  return encoder
      .initialize()
      .align('center')
      .image(checkerboard(64, imageMode === 'raster' ? 32 : 48), 64, imageMode === 'raster' ? 32 : 48)
      .size(2, 2)
      .line('RECEIPT')
      .size(1, 1)
      .line('Order 0042')
      .align('left')
      .rule()
      .table([{width: 36, align: 'left'}, {width: 12, align: 'right'}], [
        ['Coffee', '3.50'],
        ['Bread', '4.20'],
        [(e) => e.bold(true).text('Total').bold(false), (e) => e.bold(true).text('7.70').bold(false)],
      ])
      .rule({style: 'double'})
      .text('Plain and ').bold(true).text('bold').bold(false).line(' side by side')
      .underline(true).line('underlined text').underline(false)
      .invert(true).line(' inverted ').invert(false)
      .align('right').line('right aligned')
      .align('center').line('centred')
      .align('left')
      .font('B').line('the narrow font B, 64 characters to a line of the paper').font('A')
      .barcode('0042', 'code128', 40)
      .qrcode('0042')
      .pulse()
      .cut(cut)
      .encode();
}

// Every bar code kind the tests read back, a QR code with its size and error correction, and a
// PDF417, centred on a 58 mm receipt printer's paper.
function symbolReceipt() {
  const encoder = new Encoder({columns: 32, printerModel: 'epson-tm-t20iii'});
  return encoder
      .initialize()
      .align('center')
      .line('SYMBOLS')
      .barcode('4006381333931', 'ean13', {height: 50, width: 2, text: true})
      .barcode('036000291452', 'upca', {height: 50, width: 2, text: true})
      .barcode('PQ-207', 'code39', {height: 50, width: 2, text: false})
      .barcode('12345678', 'itf', {height: 50, width: 2, text: false})
      .barcode('PQ207-42', 'code128', {height: 50, width: 2, text: true})
      .qrcode('https://example.com/receipt/42', {model: 2, size: 5, errorlevel: 'q'})
      .pdf417('PQ207 receipt 42', {width: 2, height: 3, columns: 3})
      .cut('full')
      .encode();
}

writeFileSync(join(target, 'raster_full_cut.bin'), receipt('raster', 'full'));
writeFileSync(join(target, 'symbols_full_cut.bin'), symbolReceipt());
writeFileSync(join(target, 'columns_partial_cut.bin'), receipt('column', 'partial'));
