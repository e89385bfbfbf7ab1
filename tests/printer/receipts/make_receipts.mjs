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

// ESC $ nL nH, ESC L, ESC W, ESC T, GS $, FF: the encoder has no calls for positions and page
// mode, so they go in through raw().
const at = (x) => [0x1b, 0x24, x & 0xff, x >> 8];
const word = (n) => [n & 0xff, n >> 8];
const pageArea = (x, y, width, height) => [0x1b, 0x57, ...word(x), ...word(y), ...word(width), ...word(height)];
const down = (y) => [0x1d, 0x24, ...word(y)];

// A 58 mm receipt (32 columns of 12 dots) whose prices stand at dot 288 by ESC $, however long
// the item's name, with an italic note.
function positionsReceipt() {
  const encoder = new Encoder({printerModel: 'pos-5890'});
  encoder.initialize().align('center').bold(true).line('POSITIONS').bold(false).align('left');
  for (const [item, price] of [['Tea', '1.80'], ['Sandwich', '4.50'], ['Soup of the day', '3.90']]) {
    encoder.text(item).raw(at(288)).line(price);
  }
  return encoder.rule().text('Total').raw(at(288)).line('10.20')
      .italic(true).line('thank you').italic(false)
      .cut('full')
      .encode();
}

// A page-mode label: a title across the top of a 384 x 120 area, a price turned to run bottom
// to top along the area's left edge, printed with FF; then a line in standard mode and a cut.
function pageModeReceipt() {
  const encoder = new Encoder({printerModel: 'pos-5890'});
  return encoder.initialize()
      .raw([0x1b, 0x4c, ...pageArea(0, 0, 384, 120)])
      .raw(down(0)).raw(at(60)).text('PAGE MODE').raw([0x0a])
      .raw(down(48)).raw(at(60)).text('second line').raw([0x0a])
      .raw([0x1b, 0x54, 0x01]).raw(down(0)).text('9.99').raw([0x0c])
      .line('after the page')
      .cut('partial')
      .encode();
}

writeFileSync(join(target, 'raster_full_cut.bin'), receipt('raster', 'full'));
writeFileSync(join(target, 'columns_partial_cut.bin'), receipt('column', 'partial'));
writeFileSync(join(target, 'symbols_full_cut.bin'), symbolReceipt());
writeFileSync(join(target, 'positions_full_cut.bin'), positionsReceipt());
writeFileSync(join(target, 'page_mode_partial_cut.bin'), pageModeReceipt());
