// The arithmetic of the Print Image window that needs no window: the paper types and their sizes, the corrections
// of the percentage and offset boxes, and where the picture goes on the page.
#include "image/print_layout.h"

#include <algorithm>

namespace tulm::image {

const std::array<PaperType, kPaperTypeCount>& paperTypes() {
  using P = QPageSize;
  // Transverse papers are fed turned but are the same sheet, so they name the same page; the sheets of the
  // letter series are the ANSI ones.
  static const std::array<PaperType, kPaperTypeCount> types{{
      {"pLetter", P::Letter},
      {"pLetterSmall", P::LetterSmall},
      {"pTabloid", P::Tabloid},
      {"pLedger", P::Ledger},
      {"pLegal", P::Legal},
      {"pStatement", P::Statement},
      {"pExecutive", P::ExecutiveStandard},
      {"pA3", P::A3},
      {"pA4", P::A4},
      {"pA4Small", P::A4Small},
      {"pA5", P::A5},
      {"pB4", P::JisB4},
      {"pB5", P::JisB5},
      {"pFolio", P::Folio},
      {"pQuatro", P::Quarto},
      {"p10x14", P::Imperial10x14},
      {"p11x17", P::Tabloid},
      {"pNote", P::Note},
      {"pEnv9", P::Envelope9},
      {"pEnv10", P::Comm10E},
      {"pEnv11", P::Envelope11},
      {"pEnv12", P::Envelope12},
      {"pEnv14", P::Envelope14},
      {"pCSheet", P::AnsiC},
      {"pDSheet", P::AnsiD},
      {"pESheet", P::AnsiE},
      {"pEnvDL", P::DLE},
      {"pEnvC5", P::C5E},
      {"pEnvC3", P::EnvelopeC3},
      {"pEnvC4", P::EnvelopeC4},
      {"pEnvC6", P::EnvelopeC6},
      {"pEnvC65", P::EnvelopeC65},
      {"pEnvB4", P::EnvelopeB4},
      {"pEnvB5", P::EnvelopeB5},
      {"pEnvB6", P::EnvelopeB6},
      {"pEnvItaly", P::EnvelopeItalian},
      {"pEnvMonarch", P::EnvelopeMonarch},
      {"pEnvPersonal", P::EnvelopePersonal},
      {"pFanfoldUSStd", P::FanFoldUS},
      {"pFanfoldGermanStd", P::FanFoldGerman},
      {"pFanfoldGermanLegal", P::FanFoldGermanLegal},
      {"pB4ISO", P::B4},
      {"pJapanesePostcard", P::Postcard},
      {"p9x11", P::Imperial9x11},
      {"p10x11", P::Imperial10x11},
      {"p15x11", P::Imperial15x11},
      {"pEnvInvite", P::EnvelopeInvite},
      {"pLetterExtra", P::LetterExtra},
      {"pLegalExtra", P::LegalExtra},
      {"TabloidExtra", P::TabloidExtra},
      {"pA4Extra", P::A4Extra},
      {"pLetterTransverse", P::Letter},
      {"pA4Transverse", P::A4},
      {"pLetterExtraTransverse", P::LetterExtra},
      {"pAPlus", P::SuperA},
      {"pBPlus", P::SuperB},
      {"pLetterPlus", P::LetterPlus},
      {"pA4Plus", P::A4Plus},
      {"pA5Transverse", P::A5},
      {"pB5Transverse", P::JisB5},
      {"pA3Extra", P::A3Extra},
      {"pA5Extra", P::A5Extra},
      {"pB5Extra", P::B5Extra},
      {"pA2", P::A2},
      {"pA3Transverse", P::A3},
      {"pA3ExtraTransverse", P::A3Extra},
      {"pCustom", P::Custom},
  }};
  return types;
}

namespace {

QSize turned(QSize portrait, bool landscape) { return landscape ? portrait.transposed() : portrait; }

bool isStandard(int type) {
  return type >= 0 && type < kPaperTypeCount && paperTypes()[type].size != QPageSize::Custom;
}

// The upright sheet of a type, in page pixels; a custom sheet is the current page stood upright.
QSize uprightPixels(int type, QSize current) {
  if (isStandard(type)) return QPageSize(paperTypes()[type].size).sizePixels(kPagePixelsPerInch);
  return {std::min(current.width(), current.height()), std::max(current.width(), current.height())};
}

}  // namespace

QSize paperPixels(int type, bool landscape, QSize current) { return turned(uprightPixels(type, current), landscape); }

QPageLayout pageLayoutOf(int type, bool landscape, QSize current) {
  const QPageLayout::Orientation orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  if (isStandard(type)) return QPageLayout(QPageSize(paperTypes()[type].size), orientation, QMarginsF());
  const QSize upright = uprightPixels(type, current);
  const QSizeF inches(double(upright.width()) / kPagePixelsPerInch, double(upright.height()) / kPagePixelsPerInch);
  return QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch), orientation, QMarginsF());
}

QRect printPlace(const PrintLayout& l) {
  const int pw = l.paper.width(), ph = l.paper.height();
  const int iw = l.picture.width(), ih = l.picture.height();
  if (iw <= 0 || ih <= 0) return {};
  int a = iw, b = ih;
  if (l.size != PrintSize::Original) {
    const double f = l.size == PrintSize::Fullsize ? 1.0 : l.percent / 100.0;
    // The side with less room to spare decides; the other follows the picture's proportions.
    if (pw - iw < ph - ih) {
      a = l.size == PrintSize::Fullsize ? pw : int(pw * f);
      b = int(double(ih) * a / iw);
    } else {
      b = l.size == PrintSize::Fullsize ? ph : int(ph * f);
      a = int(double(iw) * b / ih);
    }
  }
  int x = 0, y = 0;
  if (l.offsetPosition) {
    x = int(pw * double(l.left) / 100);
    y = int(ph * double(l.top) / 100);
  } else {
    const int column = int(l.align) / 3, row = int(l.align) % 3;  // left, centre, right; top, centre, bottom
    x = column == 0 ? 0 : column == 1 ? (pw - a) / 2 : pw - a;
    y = row == 0 ? 0 : row == 1 ? (ph - b) / 2 : ph - b;
  }
  return {x, y, a, b};
}

std::optional<int> percentOf(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n <= 0) return std::nullopt;
  return n;
}

bool offsetAccepted(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n > 0 && n <= 100;
}

}  // namespace tulm::image
