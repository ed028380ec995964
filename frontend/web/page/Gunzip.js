// The program's WebAssembly travels compressed with gzip (a third of its size), inside the single file as
// base64 and in the web app as a file of its own, since a plain web space sends every file as it lies.
// This unpacks it (deflate's blocks inside gzip's frame) into the size the page was built with and checks
// it against the frame's CRC-32, so that a file cut short or damaged is told apart from a browser that
// cannot compile the program. Written for every browser the page runs in: the browsers' own
// DecompressionStream came to Safari only with iPadOS 16.4.
'use strict';
window.wolkenhainerGunzip = (function () {
  const LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258];
  const LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025,
    1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const DISTANCE_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12,
    12, 13, 13];
  // The order in which a block's code lengths of its code lengths come.
  const LENGTH_CODE_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  const MAX_BITS = 15;
  // Decoding reads up to this many bits at once through a table; longer codes go on bit by bit.
  const FAST_BITS = 9;

  function damaged(why) {
    const error = new Error(why);
    error.name = 'DamagedProgram';
    return error;
  }

  // A canonical Huffman code from its symbols' code lengths: how many codes each length has, the
  // symbols in code order, and a table of the first FAST_BITS bits as read (least significant bit first)
  // giving symbol and length (symbol << 4 | length; 0 where the code is longer).
  function code(lengths) {
    const counts = new Uint16Array(MAX_BITS + 1);
    for (let i = 0; i < lengths.length; i++) counts[lengths[i]] += 1;
    counts[0] = 0;
    const offsets = new Uint16Array(MAX_BITS + 2);
    for (let length = 1; length <= MAX_BITS; length++) offsets[length + 1] = offsets[length] + counts[length];
    const symbols = new Uint16Array(lengths.length);
    const fast = new Uint32Array(1 << FAST_BITS);
    let next = 0;
    const firsts = new Uint16Array(MAX_BITS + 1);
    for (let length = 1; length <= MAX_BITS; length++) {
      next = (next + counts[length - 1]) << 1;
      firsts[length] = next;
    }
    for (let symbol = 0; symbol < lengths.length; symbol++) {
      const length = lengths[symbol];
      if (length === 0) continue;
      symbols[offsets[length]++] = symbol;
      const value = firsts[length]++;
      if (length > FAST_BITS) continue;
      let reversed = 0;
      for (let bit = 0; bit < length; bit++) reversed |= ((value >> bit) & 1) << (length - 1 - bit);
      for (let fill = reversed; fill < fast.length; fill += 1 << length) fast[fill] = symbol << 4 | length;
    }
    return { counts: counts, symbols: symbols, fast: fast };
  }

  const CRC_TABLE = new Int32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    CRC_TABLE[n] = c;
  }

  return function gunzip(input, size) {
    let at = 0;
    let held = 0;   // bits read from the input and not yet used, the next one lowest
    let heldBits = 0;
    const out = new Uint8Array(size);
    let written = 0;

    function need(bits) {
      while (heldBits < bits) {
        if (at >= input.length) throw damaged('the program\'s WebAssembly ends early');
        held |= input[at++] << heldBits;
        heldBits += 8;
      }
    }
    function take(bits) {
      need(bits);
      const value = held & ((1 << bits) - 1);
      held >>>= bits;
      heldBits -= bits;
      return value;
    }
    // Decoding reads ahead: the whole bytes held go back to the input.
    function toWholeByte() {
      at -= heldBits >> 3;
      held = 0;
      heldBits = 0;
    }
    function decode(huffman) {
      // Near the end of the input fewer than FAST_BITS bits may be left: the table is read with those.
      while (heldBits < FAST_BITS && at < input.length) {
        held |= input[at++] << heldBits;
        heldBits += 8;
      }
      const entry = huffman.fast[held & ((1 << FAST_BITS) - 1)];
      const length = entry & 15;
      if (length !== 0 && length <= heldBits) {
        held >>>= length;
        heldBits -= length;
        return entry >> 4;
      }
      // Bit by bit: the codes of each length are consecutive numbers, read from the first bit on.
      let value = 0;
      let first = 0;
      let index = 0;
      for (let bits = 1; bits <= MAX_BITS; bits++) {
        value |= take(1);
        const count = huffman.counts[bits];
        if (value - first < count) return huffman.symbols[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
      }
      throw damaged('the program\'s WebAssembly holds a code that is none');
    }
    function inflateBlock(literals, distances) {
      for (;;) {
        const symbol = decode(literals);
        if (symbol < 256) {
          if (written >= size) throw damaged('the program\'s WebAssembly is longer than the page says');
          out[written++] = symbol;
        } else if (symbol === 256) {
          return;
        } else {
          const lengthCode = symbol - 257;
          if (lengthCode >= LENGTH_BASE.length) throw damaged('the program\'s WebAssembly holds a length that is none');
          const length = LENGTH_BASE[lengthCode] + take(LENGTH_EXTRA[lengthCode]);
          const distanceCode = decode(distances);
          if (distanceCode >= DISTANCE_BASE.length) throw damaged('the program\'s WebAssembly holds a distance that is none');
          const distance = DISTANCE_BASE[distanceCode] + take(DISTANCE_EXTRA[distanceCode]);
          if (distance > written || written + length > size) throw damaged('the program\'s WebAssembly refers outside itself');
          for (let i = 0; i < length; i++, written++) out[written] = out[written - distance];
        }
      }
    }

    const fixedLengths = new Uint8Array(288);
    fixedLengths.fill(8, 0, 144);
    fixedLengths.fill(9, 144, 256);
    fixedLengths.fill(7, 256, 280);
    fixedLengths.fill(8, 280, 288);
    let fixed = null;

    // gzip's frame: its magic number, deflate, and optional fields of its flags before the blocks.
    if (input.length < 18 || input[0] !== 0x1f || input[1] !== 0x8b || input[2] !== 8) {
      throw damaged('the program\'s WebAssembly is not packed as the page expects');
    }
    const flags = input[3];
    at = 10;
    if (flags & 4) at += 2 + (input[at] | input[at + 1] << 8);
    for (const flag of [8, 16]) if (flags & flag) { while (at < input.length && input[at] !== 0) at++; at++; }
    if (flags & 2) at += 2;

    let last = 0;
    do {
      last = take(1);
      const type = take(2);
      if (type === 0) {
        // Stored: from the next whole byte on, the bits left of this one unused.
        toWholeByte();
        if (at + 4 > input.length) throw damaged('the program\'s WebAssembly ends early');
        const length = input[at] | input[at + 1] << 8;
        if ((length ^ (input[at + 2] | input[at + 3] << 8)) !== 0xffff) throw damaged('the program\'s WebAssembly holds a stored block that is none');
        at += 4;
        if (at + length > input.length) throw damaged('the program\'s WebAssembly ends early');
        if (written + length > size) throw damaged('the program\'s WebAssembly is longer than the page says');
        out.set(input.subarray(at, at + length), written);
        at += length;
        written += length;
      } else if (type === 1) {
        if (fixed === null) fixed = [code(fixedLengths), code(new Uint8Array(30).fill(5))];
        inflateBlock(fixed[0], fixed[1]);
      } else if (type === 2) {
        const literalCount = take(5) + 257;
        const distanceCount = take(5) + 1;
        const lengthCount = take(4) + 4;
        const lengthLengths = new Uint8Array(19);
        for (let i = 0; i < lengthCount; i++) lengthLengths[LENGTH_CODE_ORDER[i]] = take(3);
        const lengthCode = code(lengthLengths);
        const lengths = new Uint8Array(literalCount + distanceCount);
        for (let i = 0; i < lengths.length;) {
          const symbol = decode(lengthCode);
          if (symbol < 16) {
            lengths[i++] = symbol;
            continue;
          }
          if (symbol === 16 && i === 0) throw damaged('the program\'s WebAssembly repeats a length before the first');
          const repeated = symbol === 16 ? lengths[i - 1] : 0;
          const times = symbol === 16 ? 3 + take(2) : symbol === 17 ? 3 + take(3) : 11 + take(7);
          if (i + times > lengths.length) throw damaged('the program\'s WebAssembly holds too many lengths');
          lengths.fill(repeated, i, i + times);
          i += times;
        }
        inflateBlock(code(lengths.subarray(0, literalCount)), code(lengths.subarray(literalCount)));
      } else {
        throw damaged('the program\'s WebAssembly holds a block that is none');
      }
    } while (!last);

    // The frame's end: the CRC-32 of what was packed and its length, after the last whole byte.
    toWholeByte();
    if (at + 8 > input.length) throw damaged('the program\'s WebAssembly ends early');
    const word = (i) => (input[i] | input[i + 1] << 8 | input[i + 2] << 16 | input[i + 3] << 24) >>> 0;
    let crc = -1;
    for (let i = 0; i < written; i++) crc = CRC_TABLE[(crc ^ out[i]) & 255] ^ (crc >>> 8);
    if (written !== size || word(at + 4) !== size) throw damaged('the program\'s WebAssembly is shorter than the page says');
    if (((crc ^ -1) >>> 0) !== word(at)) throw damaged('the program\'s WebAssembly does not match its checksum');
    return out;
  };
})();
