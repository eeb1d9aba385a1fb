/*
 * Builds the printed bank slip as a report of four bands: delivery receipt, payer's receipt,
 * registration slip and clearing slip. The constructor feeds the report a one-row in-memory
 * dataset and lays out the bands; montarParte draws the last three from one common grid, varied by
 * the layout in m_leiaute and by a name suffix. Named boxes are entered in m_itens, and the
 * filling code reaches them through Item, Texto, Memo and Imagem, which throw on a wrong name or
 * type. Logos start hidden, grouped by part in m_logos. The bars are drawn only when the clearing
 * slip is about to print, so PadraoCodigoBarras must be set before that.
 */
#include "Classes/GBBoleto/gbBoleto5.h"

#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "print/PageDocument.h"
#include "print/PageFonts.h"

#include <QPainter>

namespace {

// Logo words of the general page, with the names that do not follow the rule.
struct LogoGeral {
    // Drawn on the picture in capitals, used inside the image name, and kept as the image's
    // "palavra" property.
    const char *palavra;
    // Null means the regular name, "imgNomeBanco" + palavra + suffix.
    const char *recibo;   // payer's receipt
    const char *ficha;    // registration slip
};
// Daycoval is imgNomeBancoDaycoval1 on the receipt but imgNomeBancoDaycoval2 on the registration
// slip, by the rule. The small b in imgNomebancoFibra2 matters, because names are looked up
// case-sensitively.
const LogoGeral kLogos[] = {
    {"Santander", nullptr, nullptr}, {"ABC", nullptr, nullptr},   {"Original", nullptr, nullptr},
    {"Real", nullptr, nullptr},      {"Sicredi", nullptr, nullptr}, {"Itau", nullptr, nullptr},
    {"Voiter", nullptr, nullptr},    {"Sicoob", nullptr, nullptr},
    {"Daycoval", "imgNomeBancoDaycoval1", nullptr},
    {"Fibra", "imgNomeBancoFibra1", "imgNomebancoFibra2"},
    {"Pine", "imgNomeBancoPine1", nullptr},
    {"QI", nullptr, nullptr},        {"Industrial", nullptr, nullptr}, {"UY3", nullptr, nullptr},
};

// Row tops and heights of the grid, in mm from the part's top.
constexpr double kCabecalho = 9.5;
// Each row starts where the one above ends: 9.5 + 6.1 = 15.6, 15.6 + 6.6 = 22.2, and so on down to
// 66.7 + 15.1 = 81.8. A changed height means moving all the tops below it, and also the literal
// tops in montarParte, such as 20.1 and 78.8.
constexpr double kLinha1 = 9.5, kAltura1 = 6.1;
constexpr double kLinha2 = 15.6, kAltura2 = 6.6;
constexpr double kLinha3 = 22.2, kAltura3 = 6.4;
constexpr double kLinha4 = 28.6, kAltura4 = 6.3;
// Holds the five boxes of the value column, 5 x 6.35 = 31.75 mm.
constexpr double kLinha5 = 34.9, kAltura5 = 31.8;
constexpr double kLinha6 = 66.7, kAltura6 = 15.1;
// Left edge of the right-hand column, which is 189.7 - 135.5 = 54.2 mm wide.
constexpr double kDireita = 135.5;
// Stays just inside the 190 mm that a 210 mm sheet leaves between two 10 mm margins.
constexpr double kLargura = 189.7;

// A value box keeps its characters above the bottom line of its row (half the line's stroke and a
// hair), measured with the font the page prints it with: a box lower than its text moves up.
void dentroDaLinha(TReportLabel *l, double fundo)
{
    const double folga = 0.15;
    const double altura = prn::textHeight(l->Font);
    // The top is settled first because the height limit depends on it. The box can move up but
    // never down: with a bottom at 15.6 and a text height of 3.6, a top of 12.1 becomes 15.6 -
    // 0.15 - 3.6 = 11.85, while a top of 11 would stay.
    l->Top = std::min(l->Top, fundo - folga - altura);
    l->Height = std::min(l->Height, fundo - l->Top);
}

}  // namespace

// Draws the bank's name as a picture instead of loading an image. The result is kept for the life
// of the process under the word as given, so all slips share one drawing per word.
QImage LogoBanco(const QString &palavra)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(palavra);
    if (it != cache.end())
        return *it;
    // About 35 x 8.5 mm at 300 dpi.
    QImage logo(413, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before the text is drawn.
    logo.fill(Qt::white);
    QPainter p(&logo);
    QFont f = prn::pageFont(QFont(QStringLiteral("Arial")));
    f.setBold(true);
    // The size is in pixels, so the lettering keeps its proportion to the 100-pixel height
    // whatever the resolution of the screen or printer.
    f.setPixelSize(60);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(logo.rect(), Qt::AlignCenter, palavra.toUpper());
    // Painting has to end before the image is copied into the cache, so that the copy is not taken
    // from a picture still being painted on.
    p.end();
    return cache.insert(palavra, logo).value();
}

// The bands must exist before the builders run, since every item is created inside a band. Nothing
// is filled in here: value boxes start empty and logos hidden.
TBoleto::TBoleto(TLeiaute leiaute, QObject *owner) : TQuickRep(owner), m_leiaute(leiaute)
{
    // Sizes are in millimetres, A4. Below the top margin 292 mm remain: the three slip parts take
    // 97.1 + 89.7 + 100.0 = 286.8 mm and fit together, but with the 49.5 mm delivery receipt the
    // sum is 336.3 mm, more than one page.
    Page.PaperWidth = 210;
    Page.PaperHeight = 297;
    Page.TopMargin = 5;
    Page.LeftMargin = 10;
    Page.RightMargin = 10;
    Page.BottomMargin = 0;

    // The report needs a row to print its detail band, and the slip has no query of its own. This
    // single posted row provides it; PAGINA carries no slip data.
    m_linha = new TRxMemoryData(this);
    m_linha->AddField(QStringLiteral("PAGINA"), TFieldType::Integer);
    m_linha->Open();
    m_linha->Append();
    m_linha->FieldByName(QStringLiteral("PAGINA"))->SetAsInteger(1);
    m_linha->Post();
    DataSet = m_linha;
    // Grouping on PAGINA exists to obtain a header band, which carries the payer's receipt. With
    // one row there is one group, hence one receipt.
    TReportGroup *grupo = AddGroup(QStringLiteral("PAGINA"));

    QRBandComprovanteEntrega = Band(TBandType::rbTitle);
    QRBandComprovanteEntrega->setObjectName(QStringLiteral("QRBandComprovanteEntrega"));
    QRBandComprovanteEntrega->Height = 49.5;
    QRSubDetail1 = grupo->Header();
    QRSubDetail1->setObjectName(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->Height = 97.1;
    QRFichaRegistro = Band(TBandType::rbDetail);
    QRFichaRegistro->setObjectName(QStringLiteral("QRFichaRegistro"));
    QRFichaRegistro->Height = 89.7;
    bandDetalhe = Band(TBandType::rbSummary);
    bandDetalhe->setObjectName(QStringLiteral("bandDetalhe"));
    bandDetalhe->Height = 100.0;
    // The bars depend on a pattern that is not known while the page is being built, so they are
    // drawn at print time.
    bandDetalhe->BeforePrint = [this](TReportBand *b, bool &print) { bandDetalheBeforePrint(b, print); };

    // The suffixes "Entrega", empty, "2" and "3" keep the names of the four parts apart in
    // m_itens. For example, the due date is txtDataVencimentoEntrega, txtDataVencimento,
    // txtDataVencimento2 and txtDataVencimento3.
    montarComprovanteEntrega();
    montarParte(QRSubDetail1, QString());
    montarParte(QRFichaRegistro, QStringLiteral("2"));
    montarParte(bandDetalhe, QStringLiteral("3"));
}

TBoleto::~TBoleto() = default;

// Makes an item reachable by name. Names must be unique within the slip: a second item with the
// same name would replace the first in m_itens, and the first would still print but could no
// longer be found.
template <class T> T *TBoleto::registrar(T *item, const QString &nome)
{
    item->setObjectName(nome);
    m_itens.insert(nome, item);
    return item;
}

// Never returns null, so callers may use the result directly. Which names exist depends on the
// layout: asking for txtParcela outside lgSemRegistro throws, for instance.
TReportComponent *TBoleto::Item(const QString &nome) const
{
    TReportComponent *c = m_itens.value(nome);
    if (!c)
        throw Exception(QStringLiteral("O boleto não tem o campo %1.").arg(nome));
    return c;
}

// Adds a type check to Item: an existing name that belongs to a memo or an image throws here too,
// with its own message.
TReportLabel *TBoleto::Texto(const QString &nome) const
{
    auto *l = qobject_cast<TReportLabel *>(Item(nome));
    if (!l)
        throw Exception(QStringLiteral("O campo %1 do boleto não é um texto.").arg(nome));
    return l;
}

TReportMemo *TBoleto::Memo(const QString &nome) const
{
    auto *m = qobject_cast<TReportMemo *>(Item(nome));
    if (!m)
        throw Exception(QStringLiteral("O campo %1 do boleto não é um memo.").arg(nome));
    return m;
}

// Same contract as Texto, for images; bandDetalheBeforePrint relies on it to find the place of the
// bars.
TReportImage *TBoleto::Imagem(const QString &nome) const
{
    auto *i = qobject_cast<TReportImage *>(Item(nome));
    if (!i)
        throw Exception(QStringLiteral("O campo %1 do boleto não é uma imagem.").arg(nome));
    return i;
}

// Positions and sizes are in millimetres from the band's corner, pontos is in typographic points.
// With an empty nome the label prints but is not entered in m_itens, which suits fixed captions.
// The label is returned so that callers can adjust it further.
TReportLabel *TBoleto::rotulo(TReportBand *band, const QString &nome, const QString &texto, double left, double top,
                              double width, double height, double pontos, bool negrito, TAlignment alinhamento)
{
    auto *l = new TReportLabel(band, texto);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    l->Font = QFont(QStringLiteral("Arial"));
    l->Font.setPointSizeF(pontos);
    l->Font.setBold(negrito);
    l->Alignment = alinhamento;
    if (!nome.isEmpty())
        registrar(l, nome);
    return l;
}

void TBoleto::linhaH(TReportBand *band, double left, double top, double width, double espessura)
{
    auto *s = new TReportShape(band, TShapeType::stHorLine);
    s->Left = left;
    // The shape is a box 1 mm high centred on the wanted position: a line at 15.6 gets a box from
    // 15.1 to 16.1.
    s->Top = top - 0.5;
    s->Width = width;
    s->Height = 1;
    s->PenWidth = espessura;
}

void TBoleto::linhaV(TReportBand *band, double left, double top, double height, double espessura)
{
    auto *s = new TReportShape(band, TShapeType::stVertLine);
    // Centred like the horizontal line, here across a box 1 mm wide.
    s->Left = left - 0.5;
    s->Top = top;
    s->Width = 1;
    s->Height = height;
    s->PenWidth = espessura;
}

// Marks where the sheet is cut, in thin grey to differ from the grid. The callers put it close to
// the bottom of the band, for example at 96.5 in the 97.1 mm receipt, so its 1 mm box still fits.
void TBoleto::linhaCorte(TReportBand *band, double top)
{
    auto *s = new TReportShape(band, TShapeType::stHorLine);
    s->Left = 0;
    s->Top = top - 0.5;
    s->Width = kLargura;
    s->Height = 1;
    s->PenWidth = 0.15;
    s->PenColor = Qt::darkGray;
}

// Stacks all the candidate logos of a part in the same place. They all start hidden, so one
// appears only after the filling code makes it visible; two visible at once would print over each
// other.
void TBoleto::montarLogos(TReportBand *band, const QString &sufixo, double left, double top)
{
    auto logo = [&](const QString &nome, const QString &palavra) {
        auto *img = registrar(new TReportImage(band), nome);
        img->Left = left + 0.5;
        img->Top = top + 0.5;
        img->Width = 35;
        img->Height = 8.5;
        img->Stretch = true;
        img->Picture = LogoBanco(palavra);
        img->Visible = false;
        img->setProperty("palavra", palavra);
        // Keeps the part's logos together, so they can be walked through without knowing their
        // irregular names.
        m_logos[sufixo] << img;
    };
    const bool entrega = sufixo == QLatin1String("Entrega");
    // The lg104 and lg021 layouts belong to one bank each and get a single logo; the other two go
    // on to the list below.
    switch (m_leiaute) {
    case lg104:
        logo(QStringLiteral("imgNomeBanco") + sufixo, QStringLiteral("Caixa"));
        return;
    case lg021:
        // Here the receipt takes the suffix "1" although its other items have none:
        // imgNomeBancoBanestes1, then 2 and 3, and imgNomeBancoEntregaBanestes for the delivery
        // receipt.
        logo(entrega ? QStringLiteral("imgNomeBancoEntregaBanestes")
                     : QStringLiteral("imgNomeBancoBanestes") + (sufixo.isEmpty() ? QStringLiteral("1") : sufixo),
             QStringLiteral("Banestes"));
        return;
    case lgSemRegistro:
    case lgGeral:
        break;
    }
    // The HSBC logo: imgNomeBanco, imgNomeBanco2, imgNomeBanco03, imgNomeBancoEntrega.
    logo(sufixo == QLatin1String("3") ? QStringLiteral("imgNomeBanco03") : QStringLiteral("imgNomeBanco") + sufixo,
         QStringLiteral("HSBC"));
    // The unregistered page has only the HSBC logo.
    if (m_leiaute == lgSemRegistro)
        return;
    for (const LogoGeral &l : kLogos) {
        const QString palavra = QString::fromLatin1(l.palavra);
        // The delivery receipt puts its word before the bank's: imgNomeBancoEntregaItau, against
        // imgNomeBancoItau, imgNomeBancoItau2 and imgNomeBancoItau3 for the other parts. The
        // exceptions of kLogos apply to the receipt and the registration slip only.
        QString nome;
        if (entrega)
            nome = QStringLiteral("imgNomeBancoEntrega") + palavra;
        else if (sufixo.isEmpty() && l.recibo)
            nome = QString::fromLatin1(l.recibo);
        else if (sufixo == QLatin1String("2") && l.ficha)
            nome = QString::fromLatin1(l.ficha);
        else
            nome = QStringLiteral("imgNomeBanco") + palavra + sufixo;
        logo(nome, palavra);
    }
}

// Has its own grid, a 140 mm block of rows 7 mm high with the non-delivery reasons to its right,
// so the row constants of montarParte do not apply, apart from the header height.
void TBoleto::montarComprovanteEntrega()
{
    TReportBand *b = QRBandComprovanteEntrega;
    const QString s = QStringLiteral("Entrega");
    // In lg021 the logo alone names the bank, so txtNomeBancoEntrega does not exist there and
    // asking for it throws.
    const bool comNome = m_leiaute != lg021;
    if (comNome)
        rotulo(b, QStringLiteral("txtNomeBanco") + s, QString(), 0, 2, 36, 6, 10, true, TAlignment::taCenter);
    montarLogos(b, s, 0, 0);
    linhaV(b, 36, 0, kCabecalho, 0.5);
    rotulo(b, QStringLiteral("txtCodigoBanco") + s, QString(), 36, 1.5, 22, 7.5, 16, true, TAlignment::taCenter);
    linhaV(b, 58, 0, kCabecalho, 0.5);
    rotulo(b, QString(), QStringLiteral("Comprovante de Entrega"), 59.5, 3, 80, 6, 10, true);
    linhaH(b, 0, kCabecalho, 140, 0.5);

    // Boxes of the left block: caption -> value box.
    // The due date and the document value: bold and right-aligned, one point under the other parts.
    struct Caixa {
        const char *legenda;
        const char *nome;
        double left, top, width;
        // Selects 8 point bold aligned right instead of 7 point plain aligned left.
        bool destaque;
    };
    // Tops go in steps of 7 mm. No box has the top 30.5, which is the signature row, and the box
    // at 37.5 shares its row with the payment place drawn further down.
    const Caixa caixas[] = {
        {"Beneficiário", "txtNomeCedente", 0, 9.5, 100, false},
        {"Agência/Código Beneficiário", "txtAgenciaCodigoCedente", 100, 9.5, 40, false},
        {"Pagador", "txtSacadoNome", 0, 16.5, 100, false},
        {"Nosso Número", "txtNossoNumero", 100, 16.5, 40, false},
        {"Vencimento", "txtDataVencimento", 0, 23.5, 30, true},
        {"N. do Documento", "txtNumeroDocumento", 30, 23.5, 35, false},
        {"Espécie Moeda", "txtEspecieMoeda", 65, 23.5, 35, false},
        {"Valor do Documento", "txtValorDocumento", 100, 23.5, 40, true},
        {"Data Processamento", "txtDataProcessamento", 100, 37.5, 40, false},
    };
    for (const Caixa &c : caixas) {
        rotulo(b, QString(), QString::fromUtf8(c.legenda), c.left + 0.7, c.top + 0.2, c.width - 1, 2.6, 6);
        auto *v = rotulo(b, QString::fromLatin1(c.nome) + s, QString(), c.left + 0.7, c.top + 3, c.width - 1.5, 3.6,
                         c.destaque ? 8 : 7, c.destaque, c.destaque ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
        dentroDaLinha(v, c.top + 7);
        // Boxes draw their left and bottom edges only; the right edge comes from the next box or
        // from the line at 140. At the left margin no edge is drawn.
        if (c.left > 0)
            linhaV(b, c.left, c.top, 7);
        linhaH(b, c.left, c.top + 7, c.width);
    }
    // The signature row is left empty for the delivery.
    const struct {
        const char *legenda;
        double left, width;
    } assinatura[] = {{"Recebi(emos) o bloqueto", 0, 45}, {"Data", 45, 20}, {"Assinatura", 65, 35},
                      {"Data", 100, 15}, {"Entregador", 115, 25}};
    for (const auto &a : assinatura) {
        rotulo(b, QString(), QString::fromUtf8(a.legenda), a.left + 0.7, 30.7, a.width - 1, 2.6, 6);
        if (a.left > 0)
            linhaV(b, a.left, 30.5, 7);
    }
    linhaH(b, 0, 37.5, 140);
    rotulo(b, QStringLiteral("lblLocalPagamento") + s, QStringLiteral("Local de Pagamento"), 0.7, 37.7, 99, 2.6, 6);
    rotulo(b, QStringLiteral("txtLocalPagamento") + s, QString(), 0.7, 40.5, 99, 3.6, 7);
    linhaV(b, 100, 37.5, 7);
    linhaH(b, 0, 44.5, 140);
    linhaV(b, 140, 0, 44.5);

    // The sentence may need more than one line in 49 mm, hence the wrapping and the 5.5 mm height.
    rotulo(b, QString(), QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"), 141, 0.5, 49, 5.5, 6,
           false)->WordWrap = true;
    const char *const motivos[] = {"(  ) Mudou-se", "(  ) Recusado", "(  ) Desconhecido", "(  ) Ausente",
                                   "(  ) Não Procurado", "(  ) Endereço insuficiente", "(  ) Não existe n. indicado",
                                   "(  ) Falecido", "(  ) Outros(anotar no verso)"};
    // Nine reasons 4.1 mm apart: the last starts at 7 + 8 x 4.1 = 39.8 and ends at 42.8, above the
    // cut line at 48.5.
    double y = 7;
    for (const char *m : motivos) {
        rotulo(b, QString(), QString::fromUtf8(m), 142, y, 47, 3, 6);
        y += 4.1;
    }
    linhaCorte(b, 48.5);
}

// The suffix chooses the part: empty is the payer's receipt, "2" the registration slip, anything
// else the clearing slip. Layout and part decide together which named boxes are created, so code
// that fills the slip has to make the same distinctions.
void TBoleto::montarParte(TReportBand *b, const QString &s)
{
    const bool recibo = s.isEmpty();
    const bool ficha = s == QLatin1String("2");
    const bool semRegistro = m_leiaute == lgSemRegistro;
    const bool caixa = m_leiaute == lg104;
    const bool banestes = m_leiaute == lg021;
    auto nome = [&](const char *base) { return QString::fromLatin1(base) + s; };
    auto legenda = [&](const QString &texto, double left, double top, double width, const QString &n = QString()) {
        return rotulo(b, n, texto, left + 0.7, top + 0.2, width - 1, 2.6, 6);
    };
    // The value sits under its caption and ends 2.6 + 3.6 = 6.2 mm below the given top. Row 1 is
    // only 6.1 mm high, which is why its 9 point boxes are passed through dentroDaLinha.
    auto valor = [&](const QString &n, double left, double top, double width, double pontos = 8, bool negrito = false,
                     TAlignment a = TAlignment::taLeftJustify) {
        return rotulo(b, n, QString(), left + 0.7, top + 2.6, width - 1.6, 3.6, pontos, negrito, a);
    };

    // Header: bank box, code box, typeable line or the part's title.
    if (!banestes)
        rotulo(b, nome("txtNomeBanco"), QString(), 0, 2, 36, 6, 10, true, TAlignment::taCenter);
    montarLogos(b, s, 0, 0);
    linhaV(b, 36, 0, kCabecalho, 0.5);
    rotulo(b, nome("txtCodigoBanco"), QString(), 36, 1, 22, 8.5, 18, true, TAlignment::taCenter);
    linhaV(b, 58, 0, kCabecalho, 0.5);
    // The typeable line has a different name on each receipt: txtLinhaDigitavel4 in lg104,
    // txtLinhaDigitavel in lg021 and lgGeral, and none on the unregistered page.
    if (recibo) {
        if (caixa) {
            rotulo(b, QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Pagador"), 59.5, 0, 127.5, 3, 6, false,
                   TAlignment::taRightJustify);
            rotulo(b, QStringLiteral("txtLinhaDigitavel4"), QString(), 59.5, 3.5, 127.5, 5.5, 12, false,
                   TAlignment::taCenter);
        } else if (semRegistro) {
            rotulo(b, QString(), QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), 59.5, 3, 85, 6, 12, true);
            rotulo(b, QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Sacado"), 140, 3, 47, 6, 11, false,
                   TAlignment::taRightJustify);
        } else {
            rotulo(b, QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Pagador"), 59.5, 3, 127.5, 6, 11, false,
                   TAlignment::taRightJustify);
            // This small title and the typeable line below start empty. The typeable line covers
            // the same area as lblReciboSacado, so when it is filled that larger title must be
            // emptied or hidden, or the two print over each other.
            rotulo(b, QStringLiteral("lblReciboPagador"), QString(), 59.5, 0, 127.5, 3, 6, false,
                   TAlignment::taRightJustify);
            rotulo(b, QStringLiteral("txtLinhaDigitavel"), QString(), 59.5, 3.5, 127.5, 5.5, 11, false,
                   TAlignment::taRightJustify);
        }
    } else if (ficha) {
        rotulo(b, QString(), QStringLiteral("Ficha de Registro"), 59.5, 3, 127.5, 6, 12, false, TAlignment::taRightJustify);
    } else {
        rotulo(b, QStringLiteral("txtLinhaDigitavel3"), QString(), 59.5, 3, 127.5, 6, 12, false, TAlignment::taCenter);
    }
    linhaH(b, 0, kCabecalho, kLargura, 0.5);

    // Row 1: payment place and due date (and the instalment on the unregistered page).
    legenda(caixa ? QStringLiteral("Local de Pagamento")
                  : QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"),
            0, kLinha1, kDireita, nome("lblLocalPagamento"));
    valor(nome("txtLocalPagamento"), 0, kLinha1, kDireita);
    // The instalment box takes the first 18 mm of the right column on the unregistered page,
    // moving the due date to 153.5 and leaving it 189.7 - 153.5 = 36.2 mm.
    double vencimento = kDireita;
    if (semRegistro) {
        legenda(QStringLiteral("Parcela"), kDireita, kLinha1, 18);
        dentroDaLinha(valor(nome("txtParcela"), kDireita, kLinha1, 18, 9, true, TAlignment::taCenter), kLinha2);
        vencimento = kDireita + 18;
        linhaV(b, vencimento, kLinha1, kAltura1);
    }
    legenda(QStringLiteral("Vencimento"), vencimento, kLinha1, kLargura - vencimento);
    dentroDaLinha(valor(nome("txtDataVencimento"), vencimento, kLinha1, kLargura - vencimento, 9, true, TAlignment::taRightJustify),
                  kLinha2);
    linhaH(b, 0, kLinha2, kLargura);

    // Row 2: beneficiary and its agency/code.
    legenda(semRegistro ? QStringLiteral("Cedente") : QStringLiteral("Beneficiário"), 0, kLinha2, 20, nome("lblNomeCedente"));
    valor(nome("txtNomeCedente"), 0, kLinha2, kDireita);
    // Registered layouts have one address line in every part. The unregistered page has two, on
    // the receipt only and under names without a suffix.
    if (!semRegistro) {
        rotulo(b, nome("txtEnderecoCedente"), QString(), 0.7, 20.1, kDireita - 1.5, 2.2, 5);
    } else if (recibo) {
        rotulo(b, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), QString(), 0.7, 18.4, kDireita - 1.5, 1.9, 5);
        rotulo(b, QStringLiteral("txtCedenteCEPEstado"), QString(), 0.7, 20.2, kDireita - 1.5, 1.9, 5);
    }
    legenda(semRegistro ? QStringLiteral("Agência/Código Cedente") : QStringLiteral("Agência/Código Beneficiário"),
            kDireita, kLinha2, kLargura - kDireita);
    valor(nome("txtAgenciaCodigoCedente"), kDireita, kLinha2 + 0.5, kLargura - kDireita, 8, false,
          TAlignment::taRightJustify);
    linhaH(b, 0, kLinha3, kLargura);

    // Row 3: document data.
    struct Coluna {
        QString legenda;
        // Base name without the suffix. It is null for the CIP column, whose names do not follow
        // the suffix rule.
        const char *nome;
        double left, right;
    };
    // Each column must begin where the previous one ends, because only left edges are drawn; a gap
    // would leave a stretch of the row without a box.
    const QList<Coluna> linha3 = {
        {semRegistro ? QStringLiteral("Data de Emissão") : QStringLiteral("Data do Documento"), "txtDataDocumento", 0, 33.1},
        {QStringLiteral("Número do Documento"), "txtNumeroDocumento", 33.1, 60.6},
        {QStringLiteral("Espécie Doc."), "txtEspecieDocumento", 60.6, 81.8},
        {QStringLiteral("Aceite"), "txtAceite", 81.8, 100.8},
        {QStringLiteral("Data do Processamento"), "txtDataProcessamento", 100.8, kDireita},
        {QStringLiteral("Nosso Número"), "txtNossoNumero", kDireita, kLargura},
    };
    for (const Coluna &c : linha3) {
        legenda(c.legenda, c.left, kLinha3, c.right - c.left);
        // The exact comparison of doubles holds because the last column stores this very constant;
        // a computed right edge might not match and would lose its right alignment.
        valor(nome(c.nome), c.left, kLinha3, c.right - c.left, 8, false,
              c.right == kLargura ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
        if (c.left > 0)
            linhaV(b, c.left, kLinha3, kAltura3);
    }
    linhaH(b, 0, kLinha4, kLargura);

    // Row 4: bank use, CIP, wallet, currency, quantity, value and the document value.
    const bool semCip = caixa || semRegistro;
    QList<Coluna> linha4;
    // Without the CIP column, bank use widens from 25.4 to 33.1, so Carteira starts at the same
    // place in every layout.
    linha4 << Coluna{QStringLiteral("Uso do Banco"), "txtUsoBanco", 0, semCip ? 33.1 : 25.4};
    if (!semCip)
        linha4 << Coluna{QStringLiteral("CIP"), nullptr, 25.4, 33.1};
    linha4 << Coluna{QStringLiteral("Carteira"), "txtCarteira", 33.1, 47.6}
           << Coluna{caixa ? QStringLiteral("Espécie Moeda") : QStringLiteral("Espécie"), "txtEspecieMoeda", 47.6, 60.6}
           << Coluna{caixa ? QStringLiteral("Quantidade Moeda ") : QStringLiteral("Quantidade"), "txtQuantidadeMoeda", 60.6, 100.8}
           << Coluna{caixa ? QStringLiteral("xValor") : QStringLiteral("Valor"), "txtValorMoeda", 100.8, kDireita}
           << Coluna{QStringLiteral("(=) Valor do Documento"), "txtValorDocumento", kDireita, kLargura};
    for (const Coluna &c : linha4) {
        legenda(c.legenda, c.left, kLinha4, c.right - c.left);
        // The CIP value is txtCip, txtCip2 and txtCIP3.
        const QString n = c.nome ? nome(c.nome) : recibo ? QStringLiteral("txtCip") : ficha ? QStringLiteral("txtCip2") : QStringLiteral("txtCIP3");
        // The document value is recognised by its position, as the column that ends at the right
        // margin, and is the only one in bold 9 point.
        const bool valorDoc = c.right == kLargura;
        auto *v = valor(n, c.left, kLinha4, c.right - c.left, valorDoc ? 9 : 8, valorDoc,
                        valorDoc ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
        dentroDaLinha(v, kLinha5);
        if (c.left > 0)
            linhaV(b, c.left, kLinha4, kAltura4);
    }
    linhaH(b, 0, kLinha5, kLargura);

    // Row 5: instructions and the value column.
    rotulo(b, nome("lblInstrucoes"),
           semRegistro ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)")
                       : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"),
           0.7, kLinha5 + 0.2, kDireita - 1, 2.6, 6);
    auto *memo = registrar(new TReportMemo(b), nome("txtInstrucoes"));
    memo->Left = 2.1;
    memo->Top = kLinha5 + 3;
    memo->Width = 134.9 - 2.1;
    // Nine lines in 27.8 mm leave about 3.09 mm for each, enough for 7 point text (2.47 mm). The
    // memo ends at 37.9 + 27.8 = 65.7, just above the row's bottom line.
    memo->Height = 27.8;
    memo->Font = QFont(QStringLiteral("Arial"));
    memo->Font.setPointSizeF(7);
    memo->RoomForLines = 9;
    if (banestes)
        rotulo(b, nome("txtChaveASBACE"), QStringLiteral("CHAVE ASBACE"), 2.1, kLinha6 - 3.2, 132, 3, 6, true);
    const struct {
        QString legenda;
        // Base name of the caption, set only where the caption itself must be reachable by name;
        // null leaves it unregistered.
        const char *rotulo;
        const char *nome;
    } coluna[] = {
        {caixa ? QStringLiteral("(-) Desconto") : QStringLiteral("(-) Desconto/Abatimento"), nullptr, "txtValorDescontoAbatimento"},
        {caixa ? QStringLiteral("(-) Outras Deduções/Abatimentos") : QStringLiteral("(-) Outras Deduções"), "lblOutrasDeducoes",
         "txtValorDescontoAbatimentoB"},
        {caixa ? QStringLiteral("(+) Mora/Multa/Juros") : QStringLiteral("(+) Mora/Multa"), nullptr, "txtValorMoraMulta"},
        {QStringLiteral("(+) Outros Acréscimos"), "lblOutrosAcrescimos", "txtValorMoraMultaB"},
        {QStringLiteral("(=) Valor Cobrado"), nullptr, "txtValorCobrado"},
    };
    double y = kLinha5;
    for (const auto &c : coluna) {
        legenda(c.legenda, kDireita, y, kLargura - kDireita, c.rotulo ? nome(c.rotulo) : QString());
        valor(nome(c.nome), kDireita, y, kLargura - kDireita, 8, false, TAlignment::taRightJustify);
        y += 6.35;
        // The tops run 34.9, 41.25, 47.6, 53.95 and 60.3. After the fifth box y is 66.65, not
        // below 66.6, so no separator is drawn there: the full-width line at 66.7 closes the
        // column.
        if (y < kLinha6 - 0.1)
            linhaH(b, kDireita, y, kLargura - kDireita);
    }
    linhaV(b, kDireita, kLinha1, kLinha6 - kLinha1);
    linhaH(b, 0, kLinha6, kLargura);

    // Rows 6 and 7: payer and guarantor.
    legenda(semRegistro ? QStringLiteral("Sacado") : QStringLiteral("Pagador"), 0, kLinha6, 20);
    // The three payer lines are 3.4 mm apart and end at 77.6, clear of the guarantor line at 78.8.
    rotulo(b, nome("txtSacadoNome"), QString(), 12, kLinha6 + 0.6, kDireita - 13, 3.5, 8);
    rotulo(b, nome("txtSacadoRuaNumeroComplemento"), QString(), 12, kLinha6 + 4, kDireita - 13, 3.5, 8);
    rotulo(b, nome("txtSacadoCEPBairroCidadeEstado"), QString(), 12, kLinha6 + 7.4, kDireita - 13, 3.5, 8);
    legenda(semRegistro ? QStringLiteral("CPF/CNPJ do Sacado") : QStringLiteral("CPF/CNPJ do Pagador"), kDireita, kLinha6,
            kLargura - kDireita);
    valor(nome("txtSacadoCPFCGC"), kDireita, kLinha6, kLargura - kDireita);
    legenda(QStringLiteral("Código de Baixa"), kDireita, kLinha6 + 6, kLargura - kDireita);
    valor(nome("txtCodigoBaixa"), kDireita, kLinha6 + 6, kLargura - kDireita);
    if (semRegistro && recibo) {
        legenda(QStringLiteral("Para Uso do Banco"), kDireita, kLinha6 + 11.5, kLargura - kDireita);
        linhaH(b, kDireita, kLinha6 + 11.5, kLargura - kDireita);
    }
    linhaV(b, kDireita, kLinha6, kAltura6);
    // The registration slip has no guarantor boxes, so txtSacadoAvalistaNome2 does not exist.
    if (!ficha) {
        rotulo(b, nome("lblSacadoAvalista"), QStringLiteral("Sacador / Avalista "), 0.7, 78.8, 20, 2.8, 6);
        rotulo(b, nome("txtSacadoAvalistaNome"), QString(), 21, 78.8, 80, 2.8, 6, true);
        rotulo(b, nome("txtSacadoAvalistaCPFCGC"), QString(), 101, 78.8, 34, 2.8, 6, true);
    }
    linhaH(b, 0, kLinha6 + kAltura6, kLargura, 0.5);

    // Foot.
    const double pe = kLinha6 + kAltura6 + 0.6;
    if (recibo) {
        if (caixa) {
            // Service lines printed only on the lg104 receipt, in place of the cheque clause. The
            // memo runs from 83.4 to 92.4, above the cut line at 96.5.
            auto *servico = registrar(new TReportMemo(b), QStringLiteral("QRMemo1"));
            servico->Left = 0;
            servico->Top = pe + 1;
            servico->Width = kLargura;
            servico->Height = 9;
            servico->Alignment = TAlignment::taCenter;
            servico->Font = QFont(QStringLiteral("Arial"));
            servico->Font.setPointSizeF(7);
            servico->RoomForLines = 3;
            servico->Lines = {QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
                              QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
                              QStringLiteral("Ouvidoria: 0800 725 7474 - caixa.gov.br")};
        } else {
            rotulo(b, QString(), QStringLiteral("Recebimento através do cheque núm.                             do banco"), 0.7, pe, 110, 3, 6);
            rotulo(b, QString(), QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"), 0.7, pe + 3, 110, 3, 6);
            rotulo(b, QString(), semRegistro ? QStringLiteral("banco sacado.") : QStringLiteral("banco pagador."), 0.7, pe + 6, 110, 3, 6);
        }
        rotulo(b, QString(), QStringLiteral("Autenticação mecânica"), kDireita, pe, kLargura - kDireita, 3, 6, false,
               TAlignment::taRightJustify);
        linhaCorte(b, 96.5);
    } else if (ficha) {
        rotulo(b, QString(), QStringLiteral("Autenticação mecânica"), kDireita, pe, kLargura - kDireita, 3, 6, false,
               TAlignment::taRightJustify);
        linhaCorte(b, 89.0);
    } else {
        // Starts at 110 mm so that the text keeps clear of the bars, which take up to 109.8.
        rotulo(b, QString(), QStringLiteral("Autenticação mecânica - Ficha de Compensação"), 110, pe, kLargura - 110, 3, 6,
               false, TAlignment::taRightJustify);
        // The bars are drawn as filled rectangles by bandDetalheBeforePrint; this box marks
        // their place (0-109.8 x 83.6-96.6) and holds the bar picture for other outputs.
        auto *img = registrar(new TReportImage(b), QStringLiteral("imgCodigoBarras3"));
        img->Left = 0;
        img->Top = 83.6;
        img->Width = 109.8;
        img->Height = kAlturaBarras;
        // Hidden, yet it must stay: bandDetalheBeforePrint reads its left and top to place the
        // bars, and throws if the name is gone.
        img->Visible = false;
    }
}

// May run more than once on the same slip, so it removes its earlier bars before drawing. It
// leaves printBand alone, so the band prints even without bars.
void TBoleto::bandDetalheBeforePrint(TReportBand *sender, bool &printBand)
{
    Q_UNUSED(printBand);
    // Repaint the bars from the current pattern.
    qDeleteAll(m_barras);
    // The list must be emptied along with the deletion, or the next run would delete the same
    // shapes again. Both come before the check below, so a slip without a valid pattern does not
    // keep the bars of the one before.
    m_barras.clear();
    if (PadraoCodigoBarras.isEmpty() || PadraoCodigoBarras == QLatin1String("Erro"))
        return;
    const TReportImage *box = Imagem(QStringLiteral("imgCodigoBarras3"));
    double x = box->Left;
    for (qsizetype k = 0; k < PadraoCodigoBarras.size(); ++k) {
        const double w = PadraoCodigoBarras.at(k) == QLatin1Char('1') ? kBarraLarga : kBarraEstreita;
        // Bars and spaces alternate, starting with a bar, and both carry information by their
        // width. The pattern "0110" gives a narrow bar, a wide space, a wide bar and a narrow
        // space; only the two bars become shapes. Any character other than 1 counts as narrow.
        if (k % 2 == 0) {
            auto *bar = new TReportShape(sender, TShapeType::stRectangle);
            bar->Left = x;
            bar->Top = box->Top;
            bar->Width = w;
            bar->Height = kAlturaBarras;
            // Readers tell wide from narrow by the width, so no outline thickness may be added to
            // a bar: it would also eat into the spaces beside it.
            bar->PenWidth = 0;
            bar->BrushColor = Qt::black;
            m_barras << bar;
        }
        // Advances for spaces too; that is what leaves them blank.
        x += w;
    }
}
