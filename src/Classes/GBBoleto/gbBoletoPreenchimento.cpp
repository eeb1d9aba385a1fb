// Filling the slip page from a title, and the title's page outputs: printer, preview, PDF file
// and the page picture.
#include "Classes/GBBoleto/gbBoleto5.h"
#include "Classes/GBBoleto/gbCobModulo.h"
#include "Classes/GBBoleto/gbCobranca.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/TempFiles.h"

#include <QDir>
#include <QPainter>

namespace {

// An invalid date becomes an empty string, so a date the title does not have prints as a blank
// box.
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Amount without the currency symbol, for the boxes of the slip; running sentences use reais()
// instead.
QString valor(Currency v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// The minus goes before the symbol: -5 is turned round to 5 and printed after "-R$ ", not as "R$
// -".
QString reais(Currency v)
{
    return v < 0 ? QStringLiteral("-R$ ") + valor(-v) : QStringLiteral("R$ ") + valor(v);
}

// Delphi-style edit masks: the backslash makes the next character a literal, "0" takes a digit,
// and the field after the first semicolon says that the value comes without the literals. That is
// why inscricao() strips the punctuation before it applies the CPF or CNPJ mask.
const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString kMascaraCEP = QStringLiteral("00000-000;0; ");

// A CPF or CNPJ in its mask from its digits. The number may come written wider than the mask
// (the 15 digits the remittances take): the mask has no room for those leading zeros, which
// would push every digit one place on.
QString inscricao(const QString &numero, const QString &mascara, int digitos)
{
    // Only the digits are kept, so a number stored with dots and dashes gives the same result as a
    // bare one.
    QString n;
    for (const QChar c : numero)
        if (c.isDigit())
            n += c;
    // Zeros go only while the number is too long. With a limit of 11, "000012345678909" loses four
    // zeros and becomes "12345678909", while an 11-digit CPF that really starts with zero keeps
    // it. A number that is too long but starts with another digit is passed on at its full length.
    while (n.size() > digitos && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    return FormatarMascara(n, mascara);
}

// The logo word of a bank on the general page; "" when it has none. keepName: the name box
// keeps the bank's name under the logo.
QString palavraLogo(const QString &banco, bool &mantemNome)
{
    // Built on the first call and shared afterwards. The words must equal the "palavra" property
    // of the page's logo images, because identificarBanco compares the two texts exactly.
    static const QHash<QString, QString> logos = {
        {"033", "Santander"}, {"246", "ABC"},      {"212", "Original"}, {"399", "HSBC"},
        {"356", "Real"},      {"748", "Sicredi"},  {"341", "Itau"},     {"653", "Voiter"},
        {"756", "Sicoob"},    {"707", "Daycoval"}, {"224", "Fibra"},    {"643", "Pine"},
        {"329", "QI"},        {"604", "Industrial"}, {"457", "UY3"},
    };
    // For these two banks the name stays printed although a logo is shown; for the others in the
    // table the logo replaces it.
    mantemNome = banco == QLatin1String("399") || banco == QLatin1String("356");
    return logos.value(banco);
}

}  // namespace

// The four entry points differ only in the page type they accept. PreencherPagina tells the
// variants apart by Leiaute().
void TgbTitulo::PreencherBoleto(TBoleto &ABoleto) { PreencherPagina(ABoleto); }
void TgbTitulo::PreencherBoleto104(TBoleto104 &ABoleto) { PreencherPagina(ABoleto); }
void TgbTitulo::PreencherBoleto021(TBoleto021 &ABoleto) { PreencherPagina(ABoleto); }
void TgbTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro &ABoleto) { PreencherPagina(ABoleto); }

// Writes the title into the page's named boxes. Texts common to all parts are worked out first,
// then each part is filled by adding its suffix to the box names. Expects a newly built page: some
// captions, such as lblSacadoAvalista, are cleared when they do not apply and are not put back by
// a later fill. Raises before touching the page when the nosso número is unusable.
void TgbTitulo::PreencherPagina(TBoleto &p)
{
    const TBoleto::TLeiaute leiaute = p.Leiaute();
    const bool caixa = leiaute == TBoleto::lg104;
    const bool banestes = leiaute == TBoleto::lg021;
    const bool semRegistro = leiaute == TBoleto::lgSemRegistro;
    const TgbContaBancaria &conta = Cedente->ContaBancaria;
    const QString banco = conta.Banco.Codigo();
    const QString corr = conta.BancoCorrespondente;

    // 1. The nosso número must be a number other than zero.
    bool zero = true;
    // One digit other than zero is enough: "00010" passes and "00000" is refused. An empty text
    // never enters the loop, so the flag stays true.
    for (int i = 0; i < NossoNumero.size(); ++i)
        if (gbcob::Algarismo(NossoNumero, i) != 0)
            zero = false;
    if (NossoNumero.isEmpty() || zero)
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (") + NossoNumero + QStringLiteral(")!"));

    // 2 and 3. Working texts, which the bank module may rewrite.
    QString agenciaCodigo = banco == QLatin1String("399") ? Cedente->CodigoCedente
                                                          : conta.CodigoAgencia + QLatin1Char('/') + Cedente->CodigoCedente;
    // The check digit is appended only when the account asks for it with the value 1, and not on
    // the unregistered page.
    QString nossoNumero = !semRegistro && conta.ImprimirDigitoBoleto == 1
                              ? NossoNumero + QLatin1Char('-') + CalcularDigitoNossoNumero()
                              : NossoNumero;
    // FormatarBoleto works on these local texts, so what it rewrites is what gets printed while
    // Carteira and NossoNumero of the title stay as they are. especie and usoBanco start empty and
    // print blank if it gives them no value.
    QString carteira = Carteira;
    QString especie;
    QString usoBanco;
    const QString cip = conta.CIP;
    FormatarBoleto(agenciaCodigo, nossoNumero, carteira, especie, usoBanco);
    // Has to follow FormatarBoleto, otherwise a number rewritten there would reach the
    // unregistered page.
    if (semRegistro)
        nossoNumero = NossoNumero;  // never with its check digit on this page

    // 4. Instruction lines.
    QStringList instrucoes;
    // The order of the lines depends on the bank: for 329 the title's own instructions come before
    // the generated ones, for the others after them. The two opposite tests on 329 ensure that
    // they are added once.
    if (banco == QLatin1String("329"))
        instrucoes << Instrucoes;
    // The generated sentences appear only when this flag is 1; the title's own instructions do not
    // depend on it.
    if (GeraObsevacaoPadraoVariaveis == 1) {
        if (DataProtesto.isValid())
            instrucoes << QStringLiteral("Protestar em ") + data(DataProtesto);
        // The abatement always names a deadline: without a date of its own it takes the due date.
        // The discount and the interest below drop the date from the sentence instead.
        if (ValorAbatimento != 0)
            instrucoes << QStringLiteral("Conceder abatimento de ") + reais(ValorAbatimento) + QStringLiteral(" para pagamento até ")
                              + data(DataAbatimento.isValid() ? DataAbatimento : DataVencimento);
        if (ValorDesconto != 0)
            instrucoes << (DataDesconto.isValid() ? QStringLiteral("Conceder desconto de ") + reais(ValorDesconto)
                                                        + QStringLiteral(" para pagamento até ") + data(DataDesconto)
                                                  : QStringLiteral("Conceder desconto de ") + reais(ValorDesconto));
        if (ValorMoraJuros != 0)
            instrucoes << (DataMoraJuros.isValid()
                               ? QStringLiteral("Cobrar juros de ") + reais(ValorMoraJuros)
                                     + QStringLiteral(" por dia de atraso para pagamento a partir de ") + data(DataMoraJuros)
                               : QStringLiteral("Cobrar juros de ") + reais(ValorMoraJuros) + QStringLiteral(" por dia de atraso"));
    }
    if (banco != QLatin1String("329"))
        instrucoes << Instrucoes;
    // With this correspondent, the beneficiary's name, CNPJ and address close the instructions.
    // The sentence about the fiduciary assignment is left out on the unregistered page, and bank
    // 021's page gets none of these lines.
    if (corr == QLatin1String("320") && !banestes) {
        const TgbEndereco &e = Cedente->Endereco;
        if (!semRegistro)
            instrucoes << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + Cedente->RazaoSocial;
        instrucoes << Cedente->RazaoSocial + QStringLiteral(" CNPJ: ") + Cedente->NumeroCPFCGC;
        instrucoes << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + QLatin1Char(' ') + e.Bairro
                          + QLatin1Char(' ') + e.Cidade + QLatin1Char(' ') + e.Estado;
    }

    // 5. Report title (preview caption and print job name).
    const QString nomeBanco = conta.Banco.Nome();
    p.ReportTitle = semRegistro ? QStringLiteral("Cobrança - ") + NumeroDocumento + QStringLiteral(" - ") + nomeBanco
                                      + QStringLiteral(" - Sacado: ") + Sacado->Nome
                                : QStringLiteral(" Cobrança - ") + NumeroDocumento + QStringLiteral("  ") + nomeBanco
                                      + QStringLiteral(" - Sacado: ") + Sacado->Nome;

    // 6. Optional parts.
    const bool entrega = ImprimeComprovanteEntrega == aSim;
    const bool ficha = ImprimeFichaRegistro == tSim;
    // A band hidden here is also skipped by the filling below, so its boxes keep the captions they
    // were built with.
    p.QRBandComprovanteEntrega->Visible = entrega;
    p.QRFichaRegistro->Visible = ficha;

    const QString hoje = data(QDate::currentDate());
    // p.Texto raises on a name the page does not have. Boxes that exist only in some layouts or
    // parts are therefore tested with Existe first, or written under the same condition as their
    // layout.
    auto texto = [&p](const QString &nome, const QString &t) { p.Texto(nome)->Caption = t; };

    // 7 to 9: bank identification, bank code and payment place of one part.
    auto identificarBanco = [&](const QString &s) {
        const QString caixaNome = QStringLiteral("txtNomeBanco") + s;
        if (p.Existe(caixaNome))
            texto(caixaNome, nomeBanco);
        // All logos are hidden first, so that only those matching this bank's word end up visible.
        for (TReportImage *logo : p.Logos(s))
            logo->Visible = false;
        QString palavra;
        bool mantemNome = false;
        if (caixa || banestes) {
            // These two pages take the word from their own first logo rather than from the bank
            // table. A part without logos gives an empty word, and the bank's name is printed
            // instead.
            palavra = p.Logos(s).isEmpty() ? QString() : p.Logos(s).first()->property("palavra").toString();
        } else if (semRegistro) {
            palavra = QStringLiteral("HSBC");
            mantemNome = true;
        } else {
            palavra = palavraLogo(banco, mantemNome);
        }
        bool comLogo = false;
        // The empty word is excluded explicitly; without that test a logo with no "palavra"
        // property would match a bank that has no logo.
        for (TReportImage *logo : p.Logos(s))
            if (logo->property("palavra").toString() == palavra && !palavra.isEmpty()) {
                logo->Visible = true;
                comLogo = true;
            }
        // Three outcomes: a logo that replaces the name clears the box, a logo with mantemNome
        // leaves the name in its designed font, and without a logo the name is printed at 10
        // points, or 8 for bank 004.
        if (p.Existe(caixaNome)) {
            TReportLabel *nome = p.Texto(caixaNome);
            if (comLogo && !mantemNome)
                nome->Caption.clear();
            else if (!comLogo)
                nome->Font.setPointSizeF(banco == QLatin1String("004") ? 8 : 10);
        }

        // The fixed codes come first because they do not use the digit of the bank object. Bank
        // 237 has two of them, chosen by the correspondent: "237-2" with 229 and "237-4" with 707.
        // Bank 237 with any other correspondent falls to the last branch, code plus digit.
        QString codigo;
        if (banco == QLatin1String("237") && corr == QLatin1String("229"))
            codigo = QStringLiteral("237-2");
        else if (banco == QLatin1String("748"))
            codigo = QStringLiteral("748-X");
        else if (banco == QLatin1String("237") && corr == QLatin1String("707"))
            codigo = QStringLiteral("237-4");
        else if (banco == QLatin1String("329"))
            codigo = QStringLiteral("329-8");
        else
            codigo = banco + QLatin1Char('-') + conta.Banco.Digito();
        texto(QStringLiteral("txtCodigoBanco") + s, codigo);

        TReportLabel *legenda = p.Texto(QStringLiteral("lblLocalPagamento") + s);
        if (caixa) {
            legenda->Caption = QStringLiteral("Local de Pagamento");
        } else if (!banestes) {
            if (banco == QLatin1String("341"))
                legenda->Caption = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
            else if (banco == QLatin1String("399"))
                legenda->Caption = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
            else if (banco == QLatin1String("409"))
                legenda->Caption = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
            else if (banco == QLatin1String("001") || banco == QLatin1String("329")
                     || (banco == QLatin1String("237") && (corr == QLatin1String("229") || corr == QLatin1String("707"))))
                legenda->Caption = QStringLiteral("Local de Pagamento");
            else
                legenda->Caption = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
                                   + (p.Existe(caixaNome) ? p.Texto(caixaNome)->Caption : QString()) + QLatin1Char(')');
        }
        TReportLabel *local = p.Texto(QStringLiteral("txtLocalPagamento") + s);
        // Bank 409 prints the payment place in the case it was typed; the other banks print it in
        // capitals.
        local->Caption = banco == QLatin1String("409") ? LocalPagamento : LocalPagamento.toUpper();
        // The delivery receipt keeps the font size of its design; the other parts use 8 points, or
        // 7 for bank 001.
        if (s != QLatin1String("Entrega"))
            local->Font.setPointSizeF(banco == QLatin1String("001") ? 7 : 8);
    };

    // The barcode first: bank 021's key comes from it.
    const TgbCobCodBar codigoBarra = CodigoBarra();
    // Worked out once, so the payer's receipt and the compensation slip show the same typeable
    // line.
    const QString linhaDigitavel = codigoBarra.LinhaDigitavel();

    // 13. Delivery receipt.
    if (entrega) {
        const QString s = QStringLiteral("Entrega");
        identificarBanco(s);
        QString beneficiario = Cedente->Nome.toUpper();
        if (corr == QLatin1String("707") && !banestes)
            beneficiario += QStringLiteral(" / BANCO DAYCOVAL S.A");
        texto(QStringLiteral("txtNomeCedenteEntrega"), beneficiario);
        texto(QStringLiteral("txtAgenciaCodigoCedenteEntrega"), agenciaCodigo);
        texto(QStringLiteral("txtSacadoNomeEntrega"), Sacado->Nome.toUpper());
        texto(QStringLiteral("txtNossoNumeroEntrega"), nossoNumero);
        texto(QStringLiteral("txtDataVencimentoEntrega"), data(DataVencimento));
        texto(QStringLiteral("txtNumeroDocumentoEntrega"), NumeroDocumento);
        texto(QStringLiteral("txtEspecieMoedaEntrega"), banco == QLatin1String("399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
        texto(QStringLiteral("txtValorDocumentoEntrega"), valor(ValorDocumento));
        texto(QStringLiteral("txtDataProcessamentoEntrega"), hoje);
    }

    // 10 to 12: payer's receipt, registration slip, compensation slip.
    QStringList partes{QString()};
    if (ficha)
        partes << QStringLiteral("2");
    partes << QStringLiteral("3");
    // False only for bank 341 with an unregistered title; for every other bank it is true, whether
    // or not the title is registered. When false, the value column is left blank.
    const bool registrada341 = !(banco == QLatin1String("341") && CobrancaRegistrada == 0);
    for (const QString &s : partes) {
        // Joins the base name and the part's suffix: "txtNossoNumero" in the compensation slip
        // gives "txtNossoNumero3".
        auto nome = [&s](const char *base) { return QString::fromLatin1(base) + s; };
        const bool recibo = s.isEmpty();
        const bool fichaRegistro = s == QLatin1String("2");
        const bool compensacao = s == QLatin1String("3");
        identificarBanco(s);

        texto(nome("txtDataVencimento"), data(DataVencimento));

        // Beneficiary and its address line.
        QString beneficiario = Cedente->Nome.toUpper();
        // What follows the beneficiary's name depends on the page. The unregistered page adds the
        // CNPJ unless the correspondent is 707; the others add it only for correspondent 637. On
        // bank 021's page only the registration slip gets an addition.
        if (semRegistro) {
            if (corr == QLatin1String("707"))
                beneficiario += QStringLiteral(" / BANCO DAYCOVAL S.A");
            else if (!Cedente->NumeroCPFCGC.isEmpty())
                beneficiario += QStringLiteral("      CNPJ: ") + Cedente->NumeroCPFCGC;
        } else if (!banestes || fichaRegistro) {
            if (corr == QLatin1String("707"))
                beneficiario += QStringLiteral(" / BANCO DAYCOVAL S.A");
            else if (corr == QLatin1String("637") && !Cedente->NumeroCPFCGC.isEmpty())
                beneficiario += QStringLiteral("      CNPJ: ") + Cedente->NumeroCPFCGC;
        }
        TReportLabel *nomeCedente = p.Texto(nome("txtNomeCedente"));
        nomeCedente->Caption = beneficiario;
        const QString enderecoNome = nome("txtEnderecoCedente");
        // Three conditions: the part has an address box, the beneficiary has an address, and it is
        // not the compensation slip of bank 021.
        const bool comEndereco = p.Existe(enderecoNome) && !Cedente->EnderecoCedente.isEmpty() && !(banestes && compensacao);
        if (p.Existe(enderecoNome)) {
            TReportLabel *endereco = p.Texto(enderecoNome);
            endereco->Caption = comEndereco ? Cedente->EnderecoCedente : QString();
            endereco->Visible = comEndereco;
        }
        // With the address the name goes on the caption's line, right of the caption.
        nomeCedente->Left = comEndereco ? 14 : 0.7;
        // With an address the name sits at 15.8, leaving the line below free; without one it drops
        // to 18.2 and starts at the left edge of the box.
        nomeCedente->Top = comEndereco ? 15.6 + 0.2 : 15.6 + 2.6;
        if (semRegistro && recibo) {
            texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), Cedente->Endereco->Rua);
            texto(QStringLiteral("txtCedenteCEPEstado"), Cedente->Endereco->Complemento);
        }

        texto(nome("txtAgenciaCodigoCedente"), agenciaCodigo);
        texto(nome("txtDataDocumento"), data(DataDocumento));
        texto(nome("txtNumeroDocumento"), NumeroDocumento);
        // Blank on the unregistered page and fixed as "PD" for bank 399; the others print what
        // FormatarBoleto left in especie.
        texto(nome("txtEspecieDocumento"),
              semRegistro ? QString() : banco == QLatin1String("399") ? QStringLiteral("PD") : especie);
        texto(nome("txtAceite"), semRegistro ? QString() : AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
        texto(nome("txtDataProcessamento"), semRegistro ? QString() : hoje);
        texto(nome("txtNossoNumero"), nossoNumero);
        // The same number as in the nosso número box, but blank for an unregistered title of bank
        // 399.
        texto(nome("txtCodigoBaixa"),
              banco == QLatin1String("399") && CobrancaRegistrada == 0 ? QString() : nossoNumero);
        texto(nome("txtUsoBanco"), usoBanco);
        // The names are spelled out because their capitals differ: the third is "txtCIP3", not
        // "txtCip3", and the lookup by name is case-sensitive.
        const QString cipNome = recibo ? QStringLiteral("txtCip") : fichaRegistro ? QStringLiteral("txtCip2") : QStringLiteral("txtCIP3");
        if (p.Existe(cipNome))
            texto(cipNome, cip);
        texto(nome("txtEspecieMoeda"), banco == QLatin1String("399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
        texto(nome("txtQuantidadeMoeda"), QString());
        texto(nome("txtValorMoeda"), QString());
        texto(nome("txtValorDocumento"), valor(ValorDocumento));
        if (semRegistro)
            texto(nome("txtParcela"), Parcela);

        // Instructions caption and memo.
        const bool sacador = conta.BoletoResponsabilidade == QLatin1String("S");
        QString legendaInstrucoes;
        if (caixa)
            legendaInstrucoes = sacador ? (fichaRegistro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                                         : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"))
                                        : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        else
            legendaInstrucoes = sacador ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                                        : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
        texto(nome("lblInstrucoes"), legendaInstrucoes);
        // Each part receives the same list. GerarPDF reads it back from the payer's receipt, the
        // box without a suffix.
        p.Memo(nome("txtInstrucoes"))->Lines = instrucoes;

        // The value column.
        texto(nome("txtCarteira"), !registrada341 ? QString()
                                   : banco == QLatin1String("033") && carteira == QLatin1String("101") ? QStringLiteral("RCR")
                                                                                                      : carteira);
        // Amounts of zero or less leave the box blank instead of printing "0,00". The same holds
        // for the two boxes below.
        texto(nome("txtValorDescontoAbatimento"), registrada341 && DescontoAbatimento > 0 ? valor(DescontoAbatimento) : QString());
        texto(nome("txtValorCobrado"), registrada341 && ValorCobrado > 0 ? valor(ValorCobrado) : QString());
        texto(nome("txtValorMoraMultaB"), registrada341 && ValorOutrosCreditos > 0 ? valor(ValorOutrosCreditos) : QString());
        texto(nome("txtValorDescontoAbatimentoB"), QString());
        texto(nome("txtValorMoraMulta"), QString());
        if (!registrada341) {
            texto(nome("lblOutrasDeducoes"), QString());
            texto(nome("lblOutrosAcrescimos"), QString());
        }

        // Payer.
        const TgbEndereco &e = Sacado->Endereco;
        texto(nome("txtSacadoNome"), Sacado->Nome.toUpper());
        texto(nome("txtSacadoRuaNumeroComplemento"),
              (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper());
        // The postal code goes through its mask, so 01310100 shows as 01310-100. Unlike the two
        // lines above, this one keeps the case of the stored address.
        texto(nome("txtSacadoCEPBairroCidadeEstado"), FormatarMascara(e.CEP, kMascaraCEP) + QStringLiteral("    ") + e.Bairro
                                                          + QStringLiteral("    ") + e.Cidade + QStringLiteral("    ") + e.Estado);
        QString inscricaoSacado;
        // The kind of registration chooses both the label and the mask. For tiOutro the number is
        // printed exactly as stored, with no label.
        switch (Sacado->TipoInscricao) {
        case tiPessoaFisica:
            inscricaoSacado = QStringLiteral("CPF: ") + inscricao(Sacado->NumeroCPFCGC, kMascaraCPF, 11);
            break;
        case tiPessoaJuridica:
            inscricaoSacado = QStringLiteral("CNPJ: ") + inscricao(Sacado->NumeroCPFCGC, kMascaraCNPJ, 14);
            break;
        case tiOutro:
            inscricaoSacado = Sacado->NumeroCPFCGC;
            break;
        }
        texto(nome("txtSacadoCPFCGC"), inscricaoSacado);

        // Guarantor (payer's receipt and compensation slip).
        if (!fichaRegistro) {
            const bool avalista = !SacadoAvalista->Nome.isEmpty();
            texto(nome("txtSacadoAvalistaNome"), avalista ? SacadoAvalista->Nome.toUpper() : QString());
            texto(nome("txtSacadoAvalistaCPFCGC"),
                  avalista ? QStringLiteral("CNPJ: ") + inscricao(SacadoAvalista->NumeroCPFCGC, kMascaraCNPJ, 14) : QString());
            // Without a guarantor the caption goes too, so no label is left beside an empty space.
            if (!avalista)
                texto(nome("lblSacadoAvalista"), QString());
        }

        // 11. Header of the payer's receipt.
        if (recibo && caixa) {
            texto(QStringLiteral("txtLinhaDigitavel4"), linhaDigitavel);
        } else if (recibo && !semRegistro) {
            // With the setting at "1" the typeable line and "Recibo Pagador" take the place of
            // lblReciboSacado; with any other value it is the reverse, so the two headings are
            // never visible together.
            const bool comLinha = Cedente->LinhaDigitavelRecibPagador == QLatin1String("1");
            TReportLabel *linha = p.Texto(QStringLiteral("txtLinhaDigitavel"));
            TReportLabel *pagador = p.Texto(QStringLiteral("lblReciboPagador"));
            linha->Caption = comLinha ? linhaDigitavel : QString();
            linha->Visible = comLinha;
            pagador->Caption = comLinha ? QStringLiteral("Recibo Pagador") : QString();
            pagador->Visible = comLinha;
            p.Texto(QStringLiteral("lblReciboSacado"))->Visible = !comLinha;
        }

        if (banestes)
            texto(nome("txtChaveASBACE"), QStringLiteral("CHAVE ASBACE: ") + ChaveASBACE);

        // 12. Compensation slip: typeable line and bars.
        if (compensacao) {
            texto(QStringLiteral("txtLinhaDigitavel3"), linhaDigitavel);
            TReportImage *barras = p.Imagem(QStringLiteral("imgCodigoBarras3"));
            // The barcode is handed over in two forms, the picture and the bar pattern, which
            // bandDetalheBeforePrint draws into the same box. Both must be set before the page is
            // prepared or printed.
            barras->Picture = codigoBarra.Imagem();
            barras->Stretch = true;
            p.PadraoCodigoBarras = codigoBarra.PadraoBarras();
        }
    }
}

// Chooses the page by bank and fills it; the caller owns the result. Bank 399 gets the
// unregistered page only when CobrancaRegistrada is 0, and its registered titles use the general
// page. An exception from the filling passes to the caller and the unfinished page is released.
std::unique_ptr<TBoleto> TgbTitulo::CriarBoletoPreenchido()
{
    const QString banco = Cedente->ContaBancaria->Banco.Codigo();
    if (banco == QLatin1String("399") && CobrancaRegistrada == 0) {
        auto pagina = std::make_unique<TBoletoSemRegistro>();
        PreencherBoletoSemRegistro(*pagina);
        return pagina;
    }
    if (banco == QLatin1String("104")) {
        auto pagina = std::make_unique<TBoleto104>();
        PreencherBoleto104(*pagina);
        return pagina;
    }
    if (banco == QLatin1String("021")) {
        auto pagina = std::make_unique<TBoleto021>();
        PreencherBoleto021(*pagina);
        return pagina;
    }
    auto pagina = std::make_unique<TBoleto>();
    PreencherBoleto(*pagina);
    return pagina;
}

// A new page is built for every output, so changes to the title since the last one are included.
void TgbTitulo::Imprimir()
{
    const std::unique_ptr<TBoleto> pagina = CriarBoletoPreenchido();
    pagina->PrintToPrinter(pagina->PrinterName);
}

// The page belongs to this call and is destroyed when Preview() returns.
void TgbTitulo::Visualizar()
{
    const std::unique_ptr<TBoleto> pagina = CriarBoletoPreenchido();
    pagina->Preview();
}

// Only the part taken from the title needs NomeArquivoValido; the time stamp adds nothing but
// digits. 5 March 2024 at 14:07:09 ends the name with "05032024140709.pdf".
QString TgbTitulo::NomeArquivoPDF() const
{
    // The title's fields go into a file name: no separators or reserved characters.
    return NomeArquivoValido(QStringLiteral("Tit") + NossoNumero + NumeroDocumento)
           + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
}

// Writes the PDF and returns its path. An Operacao starting with "I" also prints the page and one
// starting with "V" also previews it; anything else only makes the file. MensagemInstrucao is
// replaced by the instruction lines as printed. The page is filled before the file is written, so
// a title that raises leaves no PDF from this call.
QString TgbTitulo::GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao)
{
    const QString caminho = sys::privateTempPath(NomeArquivoPDF());
    const std::unique_ptr<TBoleto> pagina = CriarBoletoPreenchido();
    MensagemInstrucao = pagina->Memo(QStringLiteral("txtInstrucoes"))->Lines;
    // Origin "A" keeps the page's own printer. The name chosen here also decides where the "I"
    // operation prints further down.
    if (OrigemGeracao != QLatin1String("A")) {
        // The first installed printer that writes PDF files, when there is one.
        for (const QString &impressora : prn::printerNames())
            if (impressora.toUpper().contains(QLatin1String("PDF"))) {
                pagina->PrinterName = impressora;
                break;
            }
    }
    pagina->PrintToPdf(caminho);
    if (Operacao.startsWith(QLatin1Char('I')))
        pagina->PrintToPrinter(pagina->PrinterName);
    else if (Operacao.startsWith(QLatin1Char('V')))
        pagina->Preview();
    return caminho;
}

namespace {
// Pictures of the page at the screen resolution the page was designed for.
constexpr int kDpiImagem = 96;
}

// Draws the general page whatever the bank, without the choice made by CriarBoletoPreenchido. Only
// the first page is rendered, and a document without pages gives a null image.
QImage TgbTitulo::ImagemBoleto()
{
    TBoleto pagina;
    PreencherBoleto(pagina);
    const prn::Document &doc = pagina.Prepare();
    if (doc.pages.empty())
        return QImage();
    // Reduced to one bit per pixel by threshold: each pixel turns wholly black or white, with no
    // dither dots that would blur the edges of bars and text.
    return prn::renderPageImage(doc.pages.front(), kDpiImagem).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// Cuts the slip out of the whole page's picture by position. The measures are fixed millimetres
// and are not read from the bands, so a change in the page's layout must be carried over here.
QImage TgbTitulo::ImagemFichaCompensacao()
{
    const QImage boleto = ImagemBoleto();
    // The compensation slip follows the parts printed above it on the first page.
    double topo = 5 + 97.1;
    if (ImprimeComprovanteEntrega == aSim)
        topo += 49.5;
    if (ImprimeFichaRegistro == tSim)
        topo += 89.7;
    // Pixels per millimetre: 96 / 25.4 is about 3.78, so 102.1 mm falls on pixel row 386 and the
    // 190 mm width becomes 718 pixels.
    const double px = kDpiImagem / 25.4;
    const QRect parte(qRound(10 * px), qRound(topo * px), qRound(190 * px), qRound(100 * px));
    // The cut is limited to the picture, because copy() would otherwise fill the area outside it
    // with zero pixels. A null picture from ImagemBoleto gives a null result here too.
    return boleto.copy(parte.intersected(boleto.rect()));
}
