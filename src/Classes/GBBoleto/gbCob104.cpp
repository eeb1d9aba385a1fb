// Caixa Econômica Federal, the one bank whose files come in both layouts: CNAB 240 and CNAB 400.
#include "Classes/GBBoleto/gbCobArquivo.h"

#include "db/DatabaseError.h"

#include <QHash>

using namespace gbcob;

namespace {
// Builds Caixa slips and bar codes, writes remittance files and reads return files in CNAB 240 and
// CNAB 400. The two public file methods choose the layout, one from the setting in the collection
// and the other from the length of the first line, and pass on to a private method for it. Tables
// and small functions translate between the program's enumerations and the codes of each layout.
// Both readers clear the titles, check the file, gather everything in a separate result and apply
// it to the collection as their last step.
QString cedente(const Campos &c, bool seteposicoes)
{
    return seteposicoes ? Z(c.Ced, 7) : Z(c.Ced, 6) + Z(c.DCed, 1);
}

// Gives the abbreviation printed on the slip; the CNAB 240 file uses the numbers of especie240
// instead. A kind not listed here yields an empty string, so the slip shows no kind and no error
// is raised.
QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return QString();
    }
}

const QString kNomeCaixa = QStringLiteral("Caixa Econ. Federal");
const QString kVazio = QStringLiteral("O retorno está vazio. Não há dados para processar");

// Movement codes for columns 16 to 17 of segments P and Q. Dispensing interest and changing the
// payer's name or address share code 31, so the code alone does not tell these two commands apart.
const QHash<int, QString> kMovimentos240 = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},   {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

// The CNAB 400 commands of Caixa: entry, write-off, abatement granted or cancelled, due date changed.
const QHash<int, QString> kComandos400 = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "03"}, {toRemessaCancelarAbatimento, "04"},
    {toRemessaAlterarVencimento, "05"},
};

// A kind without a code of its own is sent as 99, so the two columns of segment P are filled even
// for a value added to the enumeration later.
QString especie240(TEspecieDocumento e)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edDuplicataRural: return QStringLiteral("06");
    case edLetraCambio: return QStringLiteral("07");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edNotaSeguro: return QStringLiteral("16");
    case edRecibo: return QStringLiteral("17");
    case edFatura: return QStringLiteral("18");
    case edNotaDebito: return QStringLiteral("19");
    case edApoliceSeguro: return QStringLiteral("20");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edParcelaConsorcio: return QStringLiteral("22");
    default: return QStringLiteral("99");
    }
}

// Both digits go into columns 61 to 62 of segment P as one value. A mode other than the three
// listed is sent as 52.
QString emissao(TEmissaoBoleto e)
{
    switch (e) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    default: return QStringLiteral("52");
    }
}

// Differs from the payer's version below in the fallback alone: a beneficiary that is neither a
// person nor a company is coded 3, a payer 9. Merging the two functions would change one of the
// codes.
QString inscricaoCedente240(TTipoInscricao tipo)
{
    return tipo == tiPessoaFisica ? QStringLiteral("1") : tipo == tiPessoaJuridica ? QStringLiteral("2") : QStringLiteral("3");
}

QString inscricaoSacado240(TTipoInscricao tipo)
{
    return tipo == tiPessoaFisica ? QStringLiteral("1") : tipo == tiPessoaJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

// The caller supplies the two codes because their width depends on the layout: "1" and "2" in CNAB
// 240, "01" and "02" in CNAB 400. The raw text is compared whole, so another value, blanks
// included, becomes tiOutro.
TTipoInscricao inscricaoLida(QLatin1StringView codigo, QLatin1StringView fisica, QLatin1StringView juridica)
{
    return codigo == fisica ? tiPessoaFisica : codigo == juridica ? tiPessoaJuridica : tiOutro;
}

// A date that is not set counts as the earliest date.
bool noOuApos(const QDate &a, const QDate &b) { return !b.isValid() || (a.isValid() && a >= b); }

// The code and days of a deadline counted from the due date (protest, write-off); a deadline
// longer than its field is refused instead of being cut to its last digits.
QString prazo(const TgbTitulo &t, const QDate &data, const QString &semPrazo, const QString &comPrazo, int digitos,
              const QString &oque)
{
    // No date, or a date on or before the due date, means no deadline: the code is followed by
    // zero days, which gives "300" for protest and "2000" for write-off.
    if (noOuApos(t.DataVencimento, data))
        return semPrazo + QString(digitos, QLatin1Char('0'));
    // With a due date of 10 March and a protest date of 15 March the difference is 5, and the
    // result is "1" + "05" = "105". The write-off field has three digits for the days, so the same
    // gap gives "1005" there.
    const qint64 dias = t.DataVencimento.daysTo(data);
    const QString texto = QString::number(dias);
    // A gap of 120 days raises the exception for a protest, which has two digits, but passes for a
    // write-off, which has three.
    if (texto.size() > digitos)
        throw Exception(QStringLiteral("O prazo de %1 de %2 dias do título (Nosso Número: %3) não cabe no arquivo")
                            .arg(oque)
                            .arg(dias)
                            .arg(t.NossoNumero));
    return comPrazo + texto.rightJustified(digitos, QLatin1Char('0'));
}

// Turns the movement code of segment T into the program's occurrence. Some codes fall together,
// such as 3 and 30 as refused or 6 and 17 as paid, so the original code cannot be recovered from
// the result. An unlisted code becomes toRetornoOutrasOcorrencias and does not stop the reading.
TTipoOcorrencia ocorrencia240(qint64 codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3:
    case 30: return toRetornoRegistroRecusado;
    case 6:
    case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

// CNAB 400 numbers its occurrences differently, so this table cannot be exchanged with the one
// above. Code 3 is a refused entry in CNAB 240 but a granted abatement here, and code 23 changes
// from sent to the registry office to written off.
TTipoOcorrencia ocorrencia400(qint64 codigo)
{
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21:
    case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28:
    case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Fills what identifies the title: occurrence, numbers, due date, face value, payer, fee and
// reasons for refusal. Columns are counted from 1 and both ends are included, as in the lines
// written by GerarRemessaCNAB240.
void LerSegmentoT(const LeituraCnab &l, TgbTitulo &t)
{
    t.TipoOcorrencia = ocorrencia240(l.Inteiro(16, 17));
    t.NossoNumero = l.Texto(47, 56);
    t.SeuNumero = l.Texto(59, 69);
    t.DataVencimento = l.Data(74, 81);
    t.ValorDocumento = l.Valor(82, 96);
    t.Sacado->TipoInscricao = inscricaoLida(l.Bruto(133, 133), QLatin1StringView("1"), QLatin1StringView("2"));
    t.Sacado->NumeroCPFCGC = l.Texto(134, 148);
    t.Sacado->Nome = l.Texto(149, 188);
    t.ValorDespesaCobranca = l.Valor(199, 213);
    t.MotivoRejeicaoComando = l.Texto(214, 223);
}

// Completes a title already filled by LerSegmentoT. The two functions set different fields, so
// neither overwrites the other; a title without a segment U keeps its initial amounts and credit
// date.
void LerSegmentoU(const LeituraCnab &l, TgbTitulo &t)
{
    t.ValorMoraJuros = l.Valor(18, 32);
    t.ValorDesconto = l.Valor(33, 47);
    t.ValorAbatimento = l.Valor(48, 62);
    t.ValorIOF = l.Valor(63, 77);
    t.ValorOutrasDespesas = l.Valor(108, 122, true);
    t.ValorOutrosCreditos = l.Valor(123, 137, true);
    t.DataCredito = l.Data(146, 153);
}

}  // namespace

class TgbBanco104 : public TgbBanco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }

    // Calculated over 17 positions. The printed number and column 73 of the CNAB 400 detail use
    // this digit, whereas the free field ends in a digit of its own, taken over its first 24
    // positions.
    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M11(Z(c.NN, 17), 9);
    }

    // Beneficiary code, then the nosso número with its two type digits moved between its groups.
    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        const QString n = NN(c, 17);
        // With n = 14123456789012345 the parts after the beneficiary are 123, 1, 456, 4 and
        // 789012345. The beneficiary takes 7 positions in both forms, either seven of code or six
        // plus its digit, so k has 24 and the final digit makes 25.
        const QString k = cedente(c, ATitulo.Cedente->Cedente7posicoes) + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) +
                          n.mid(1, 1) + n.mid(8, 9);
        return k + M11(k, 9);
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        // The setting changes only the width of the code here, and the beneficiary's digit is
        // printed in both cases. In the free field a seven-position code leaves no room for that
        // digit.
        const bool sete = ATitulo.Cedente->Cedente7posicoes;
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + (sete ? Z(c.Ced, 7) : Z(c.Ced, 6)) + "-" + c.DCed;
        ANossoNumero = Z(c.NN, 17) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = L(c.Cart, 2);
        AEspecieDocumento = especie(ATitulo.EspecieDocumento);
        AUsoBanco = c.Uso.trimmed();
    }

    // A layout other than these two returns false without an exception and leaves Remessa as it
    // was, so the caller has to look at the result.
    bool GerarRemessa(TgbCobranca &ACobranca, QStringList &Remessa) const override
    {
        switch (ACobranca.LayoutArquivo) {
        case laCNAB240: return GerarRemessaCNAB240(ACobranca, Remessa);
        case laCNAB400: return GerarRemessaCNAB400(ACobranca, Remessa);
        default: return false;
        }
    }

    // The length of the first line alone decides the layout, and whatever LayoutArquivo held
    // before is replaced. For another length it is set to laOutro before the exception, so the
    // caller can still see that the layout was not recognised. An empty file throws before the
    // layout is touched.
    bool LerRetorno(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const override
    {
        if (Retorno.isEmpty())
            throw Exception(kVazio);
        const qsizetype tamanho = Retorno.first().size();
        if (tamanho == 240) {
            ACobranca.LayoutArquivo = laCNAB240;
            return LerRetornoCNAB240(ACobranca, Retorno);
        }
        if (tamanho == 400) {
            ACobranca.LayoutArquivo = laCNAB400;
            return LerRetornoCNAB400(ACobranca, Retorno);
        }
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
    }

private:
    // One digit covers agency and account together, 5 + 12 positions. It goes to column 72 of the
    // file header, 73 of the batch header and 37 of segment P, so the three must keep using this
    // method to agree.
    static QString digitoConta(const Campos &c) { return M11(Z(c.Ag, 5) + Z(c.Ct, 12), 9); }

    bool GerarRemessaCNAB240(TgbCobranca &ACobranca, QStringList &Remessa) const;
    bool GerarRemessaCNAB400(TgbCobranca &ACobranca, QStringList &Remessa) const;
    bool LerRetornoCNAB240(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const;
    bool LerRetornoCNAB400(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const;
};

// Writes one batch: file header, batch header, segments P and Q for each title, batch trailer,
// file trailer. The trailers take their counts from the lines already in Remessa, so the order of
// the insertions matters. A title refused halfway ends in an exception with the earlier lines
// still in the list; it is a complete file only when true is returned.
bool TgbBanco104::GerarRemessaCNAB240(TgbCobranca &ACobranca, QStringList &Remessa) const
{
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // The code is brought to three positions before the comparison, so that a bank code held
    // without leading zeros is compared in the same form as the constant.
    const auto conferirBanco = [](const TgbTitulo &t) {
        if (Z(t.Cedente->ContaBancaria->Banco.Codigo(), 3) != QLatin1String("104"))
            throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                                .arg(t.NossoNumero, QStringLiteral("104"), kNomeCaixa));
    };
    // Both headers take the beneficiary and account from the first title, which is why its bank is
    // checked before anything is written. The loop checks it again along with the others. Segment
    // P uses the agency and account of its own title.
    const TgbTitulo &p = *ACobranca.Titulos.Items(0);
    conferirBanco(p);
    const Campos c(p);
    const QString k = digitoConta(c);
    const QString inscricao = inscricaoCedente240(p.Cedente->TipoInscricao);
    const QDateTime &data = ACobranca.DataArquivo;
    const QString hora = data.isValid() ? data.time().toString(QStringLiteral("hhmmss")) : QStringLiteral("000000");
    const int n = ACobranca.Titulos.Count();
    // Two lines for each title plus two headers and two trailers: three titles give 10 lines.
    Remessa.reserve(2 * n + 4);

    // Each pair gives the first and last column of a field, counted from 1, and the next field
    // starts right after it, up to 240. Column 143 holds "1" for a remittance; LerRetornoCNAB240
    // expects "2" in the same place.
    Remessa << LinhaCnab(240)(1, 3, "104")(4, 7, "0000")(8, 8, "0")(9, 17, B("", 9))(18, 18, inscricao)(
                   19, 32, Z(p.Cedente->NumeroCPFCGC, 14))(33, 48, Z(c.Ced, 16))(49, 52, B("", 4))(53, 57, Z(c.Ag, 5))(
                   58, 58, Z(c.DAg, 1))(59, 70, Z(c.Ct, 12))(71, 71, Z(c.DCt, 1))(72, 72, k)(73, 102, L(p.Cedente->Nome, 30))(
                   103, 132, L("CAIXA ECONOMICA FEDERAL", 30))(133, 142, B("", 10))(143, 143, "1")(
                   144, 151, Data8(data.date()))(152, 157, hora)(158, 163, Z(QString::number(ACobranca.NumeroArquivo), 6))(
                   164, 166, "030")(167, 171, "00000")(172, 191, B("", 20))(
                   192, 211, ACobranca.TipoMovimento == tmRemessaTeste ? L("REMESSA-TESTE", 20) : B("", 20))(
                   212, 240, B("", 29))
                   .Texto();
    // The taxpayer number has 15 positions here against 14 in the file header, so the fields after
    // it sit one column further right: the agency starts at 54 instead of 53. The ranges of one
    // header cannot be copied to the other.
    Remessa << LinhaCnab(240)(1, 3, "104")(4, 7, "0001")(8, 8, "1")(9, 9, "R")(10, 11, "01")(12, 13, "00")(
                   14, 16, "020")(17, 17, " ")(18, 18, inscricao)(19, 33, Z(p.Cedente->NumeroCPFCGC, 15))(
                   34, 49, Z(c.Ced, 16))(50, 53, B("", 4))(54, 58, Z(c.Ag, 5))(59, 59, Z(c.DAg, 1))(60, 71, Z(c.Ct, 12))(
                   72, 72, Z(c.DCt, 1))(73, 73, k)(74, 103, L(p.Cedente->Nome, 30))(104, 183, B("", 80))(
                   184, 191, Z(QString::number(ACobranca.NumeroArquivo), 8))(192, 199, Data8(data.date()))(
                   200, 207, B("", 8))(208, 240, B("", 33))
                   .Texto();

    for (int i = 0; i < n; ++i) {
        const TgbTitulo &t = *ACobranca.Titulos.Items(i);
        conferirBanco(t);
        const Campos ct(t);
        // Looked up once for each title and written in both segments, so P and Q carry the same
        // command.
        const QString movimento = CodigoComando(t, kMovimentos240);
        const bool juros = t.ValorMoraJuros > 0;
        // Segment P has to state the day from which interest runs, in columns 119 to 126, so
        // interest without a valid date is refused. Without interest the code is "4", and date and
        // amount are zeros.
        if (juros && !t.DataMoraJuros.isValid())
            throw Exception(QStringLiteral("O título (Nosso Número: %1 / Seu Número: %2) tem juros de mora sem a data "
                                           "de início dos juros")
                                .arg(t.NossoNumero, t.SeuNumero));
        const bool desconto = t.ValorDesconto > 0;
        // Segments are numbered through the batch, two for each title: the title at index 0 takes
        // 1 and 2, the one at index 1 takes 3 and 4. Another segment for each title would change
        // this formula here and in segment Q, and the reserved size as well.
        Remessa << LinhaCnab(240)(1, 3, "104")(4, 7, "0001")(8, 8, "3")(9, 13, Z(QString::number(2 * i + 1), 5))(
                       14, 14, "P")(15, 15, " ")(16, 17, movimento)(18, 22, Z(ct.Ag, 5))(23, 23, Z(ct.DAg, 1))(
                       24, 35, Z(ct.Ct, 12))(36, 36, Z(ct.DCt, 1))(37, 37, digitoConta(ct))(38, 46, B("", 9))(
                       47, 57, Z(ct.NN, 11))(58, 60, "111")(61, 62, emissao(t.EmissaoBoleto))(63, 73, Z(t.SeuNumero, 11))(
                       74, 77, B("", 4))(78, 85, Data8(t.DataVencimento))(86, 100, Centavos(t.ValorDocumento, 15))(
                       101, 105, "00000")(106, 106, " ")(107, 108, especie240(t.EspecieDocumento))(
                       109, 109, t.AceiteDocumento == adSim ? "A" : "N")(110, 117, Data8(t.DataDocumento))(
                       118, 118, juros ? "1" : "4")(119, 126, juros ? Data8(t.DataMoraJuros) : Z("", 8))(
                       127, 141, juros ? Centavos(t.ValorMoraJuros, 15) : Z("", 15))(142, 142, desconto ? "1" : "0")(
                       143, 150, desconto ? Data8(t.DataDesconto) : Z("", 8))(
                       151, 165, desconto ? Centavos(t.ValorDesconto, 15) : Z("", 15))(166, 180, Centavos(t.ValorIOF, 15))(
                       181, 195, Centavos(t.ValorAbatimento, 15))(196, 220, L(t.SeuNumero, 25))(
                       221, 223, prazo(t, t.DataProtesto, "3", "1", 2, QStringLiteral("protesto")))(
                       224, 227, prazo(t, t.DataBaixa, "2", "1", 3, QStringLiteral("baixa")))(228, 229, "09")(
                       230, 240, B("", 11))
                       .Texto();
        const TgbEndereco &e = t.Sacado->Endereco;
        // Carries the payer for the segment P just written and must follow it directly.
        Remessa << LinhaCnab(240)(1, 3, "104")(4, 7, "0001")(8, 8, "3")(9, 13, Z(QString::number(2 * i + 2), 5))(
                       14, 14, "Q")(15, 15, " ")(16, 17, movimento)(18, 18, inscricaoSacado240(t.Sacado->TipoInscricao))(
                       19, 33, Z(t.Sacado->NumeroCPFCGC, 15))(34, 73, L(t.Sacado->Nome, 40))(74, 113, L(EnderecoLinha(e), 40))(
                       114, 128, L(e.Bairro, 15))(129, 136, CepLinha(e))(137, 151, L(e.Cidade, 15))(152, 153, B(e.Estado, 2))(
                       154, 154, "0")(155, 169, Z("", 15))(170, 240, B("", 71))
                       .Texto();
    }

    // Remessa.size() is read before this line is added. It includes the file header, which is
    // outside the batch, but not this trailer, which is inside, so the two cancel out. With three
    // titles there are 8 lines so far, and the batch has 1 + 6 + 1 = 8 records.
    Remessa << LinhaCnab(240)(1, 3, "104")(4, 7, "0001")(8, 8, "5")(9, 17, B("", 9))(
                   18, 23, Z(QString::number(Remessa.size()), 6))(24, 29, "000000")(30, 46, Z("", 17))(47, 69, B("", 23))(
                   70, 75, "000000")(76, 92, Z("", 17))(93, 240, B("", 148))
                   .Texto();
    // The total covers the whole file including this line, hence the + 1: with three titles, 9
    // lines are present and 10 is written. The batch count is fixed at one, because a single batch
    // is produced.
    Remessa << LinhaCnab(240)(1, 3, "104")(4, 7, "9999")(8, 8, "9")(9, 17, B("", 9))(18, 23, "000001")(
                   24, 29, Z(QString::number(Remessa.size() + 1), 6))(30, 240, B("", 211))
                   .Texto();
    return true;
}

// Supplies the two line builders and leaves the run through the titles to GerarRemessa400. The
// header builder reads the title at index 0, so it may be called only when there is at least one.
bool TgbBanco104::GerarRemessaCNAB400(TgbCobranca &ACobranca, QStringList &Remessa) const
{
    const auto cabecalho = [&] {
        const TgbTitulo &p = *ACobranca.Titulos.Items(0);
        const Campos c(p);
        return LinhaCnab(400)(1, 11, "01REMESSA01")(12, 26, L("COBRANCA", 15))(27, 30, Z(c.Ag, 4))(31, 41, Z(c.Ct, 11))(
                   42, 42, L(c.DCt, 1))(43, 46, B("", 4))(47, 76, L(p.Cedente->Nome, 30))(
                   77, 79, Z(p.Cedente->ContaBancaria->Banco.Codigo(), 3))(80, 94, L("C ECON FEDERAL", 15))(
                   95, 100, Data6(ACobranca.DataArquivo.date()))(101, 389, B("", 289))(
                   390, 394, Z(QString::number(ACobranca.NumeroArquivo), 5))(395, 400, "000001")
            .Texto();
    };
    const auto detalhe = [&](const TgbTitulo &t, int sequencia) {
        // The bank is checked for each detail line here; the header builder copies the first
        // title's bank code without checking it.
        if (Z(t.Cedente->ContaBancaria->Banco.Codigo(), 3) != QLatin1String("104"))
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(QStringLiteral("104"), kNomeCaixa));
        const Campos c(t);
        const TgbEndereco &e = t.Sacado->Endereco;
        // The nosso número takes ten columns, 63 to 72, but the digit in column 73 is calculated
        // over its 17-position form. The sequence number in columns 395 to 400 comes from the
        // caller, while the header has 000001 fixed.
        return LinhaCnab(400)(1, 1, "1")(2, 3, Inscricao400(t.Cedente->TipoInscricao))(4, 17, Z(t.Cedente->NumeroCPFCGC, 14))(
                   18, 21, Z(c.Ag, 4))(22, 32, Z(c.Ct, 11))(33, 33, L(c.DCt, 1))(34, 35, B("", 2))(36, 37, "00")(
                   38, 62, L(t.SeuNumero, 25))(63, 72, NN(c, 10, DestinoNN::Remessa))(73, 73, Z(CalcularDigitoNossoNumero(t), 1))(
                   74, 76, B("", 3))(77, 106, L(t.Instrucoes.join(QStringLiteral("\r\n")), 30))(107, 108, Z(c.Cart, 2))(
                   109, 110, CodigoComando(t, kComandos400))(111, 120, L(t.SeuNumero, 10))(
                   121, 126, Data6(t.DataVencimento))(127, 139, Centavos(t.ValorDocumento, 13))(
                   140, 142, Z(t.Cedente->ContaBancaria->Banco.Codigo(), 3))(143, 147, "00000")(148, 149, "09")(150, 150, "N")(
                   151, 156, Data6(t.DataDocumento))(157, 160, B("", 4))(161, 218, Z("", 58))(
                   219, 220, Inscricao400(t.Sacado->TipoInscricao))(221, 234, Z(t.Sacado->NumeroCPFCGC, 14))(
                   235, 274, L(t.Sacado->Nome, 40))(275, 314, L(EnderecoLinha(e), 40))(315, 326, L(e.Bairro, 12))(
                   327, 334, CepLinha(e))(335, 349, L(e.Cidade, 15))(350, 351, B(e.Estado, 2))(352, 367, Z("", 16))(
                   368, 389, B("", 22))(390, 393, "0000")(394, 394, "1")(395, 400, Z(QString::number(sequencia), 6))
            .Texto();
    };
    return GerarRemessa400(ACobranca, Remessa, cabecalho, detalhe);
}

// Checks the file from the outside in: first line, batch header, line lengths, then each batch and
// the final totals. The old titles are cleared at once and new ones are kept in a local result, so
// an error found on the way leaves the collection without titles instead of with part of a file.
bool TgbBanco104::LerRetornoCNAB240(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(kVazio);
    const QLatin1StringView primeira = Retorno.first();
    // This must come before the fixed positions below, since at(142) and at(7) need a line that
    // long.
    if (primeira.size() != 240) {
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(
            QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    ACobranca.LayoutArquivo = laCNAB240;
    // Index 142 is column 143, because at counts from 0 while the layout counts from 1. A
    // remittance has "1" there and is turned away.
    if (primeira.at(142) != QLatin1Char('2'))
        throw Exception(ACobranca.NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (!primeira.startsWith(QLatin1String("104")))
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg("104", kNomeCaixa));
    if (primeira.at(7) != QLatin1Char('0'))
        throw Exception(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    if (Retorno.size() < 2 || Retorno.at(1).mid(8, 3) != QLatin1String("T01"))
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    const ArquivoRetorno arquivo{Retorno, 240};
    arquivo.ConferirTamanhos();
    const int n = int(Retorno.size());
    // The smallest complete file has file header, batch header, batch trailer and file trailer,
    // and simply brings no titles. With two or three lines the error is reported on the last one.
    if (n < 4)
        arquivo.Linha(n - 1).Erro(QStringLiteral("o arquivo não tem o trailer do lote e o trailer do arquivo"));

    ResultadoRetorno resultado;
    const LeituraCnab lote = arquivo.Linha(1);
    // File number and date come from the first batch header, in the columns where
    // GerarRemessaCNAB240 writes them, and later batches do not change them. The date gets
    // midnight as its time; an invalid one gives a null QDateTime.
    resultado.numeroArquivo = int(lote.Inteiro(184, 191, true));
    const QDate data = lote.Data(192, 199);
    resultado.dataArquivo = data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();

    // The beneficiary of every title, from the file header: one part the titles share.
    TgbParte<TgbCedente> modelo;
    {
        TgbCedente &cedente = *modelo;
        const LeituraCnab h = arquivo.Linha(0);
        cedente.TipoInscricao = inscricaoLida(h.Bruto(18, 18), QLatin1StringView("1"), QLatin1StringView("2"));
        cedente.NumeroCPFCGC = h.Texto(19, 32);
        cedente.CodigoCedente = h.Texto(33, 48);
        cedente.ContaBancaria->Banco.SetCodigo(QStringLiteral("104"));
        cedente.ContaBancaria->CodigoAgencia = h.Texto(53, 57);
        cedente.ContaBancaria->DigitoAgencia = h.Texto(58, 58);
        cedente.ContaBancaria->NumeroConta = h.Texto(59, 70);
        cedente.ContaBancaria->DigitoConta = h.Texto(71, 71);
        cedente.Nome = h.Texto(73, 102);
    }

    // Batch headers and trailers, and segments other than T and U, are checked and passed over;
    // each segment T starts a title of its own, completed by the segment U that follows it.
    int lotes = 0, inicioLote = -1;
    // An estimate based on T and U pairs, not a limit: titles without a segment U can exceed it
    // and the vector then grows.
    resultado.titulos.reserve(size_t(n / 2));
    // The file header at 0 and the file trailer at n - 1 stay outside the loop. The index counts
    // from 0, so the messages show i + 1.
    for (int i = 1; i <= n - 2; ++i) {
        const LeituraCnab l = arquivo.Linha(i);
        const QChar tipo = l.Caractere(8);
        const QLatin1StringView numeroLote = l.Bruto(4, 7);
        if (tipo == QLatin1Char('1')) {
            // inicioLote is the index of the open batch's header, or -1 between batches. A header
            // is valid only while no batch is open, and trailers and details only while one is.
            if (inicioLote >= 0)
                l.Erro(QStringLiteral("header do lote %1 antes do trailer do lote anterior").arg(numeroLote));
            inicioLote = i;
            ++lotes;
            // The first batch header and the last batch trailer belong to a normal file; just the
            // extra ones in between are listed as passed over.
            if (i > 1)
                resultado.ignorados << QStringLiteral("Linha %1: header do lote %2").arg(i + 1).arg(numeroLote);
        } else if (tipo == QLatin1Char('5')) {
            if (inicioLote < 0)
                l.Erro(QStringLiteral("trailer do lote %1 sem o header do lote").arg(numeroLote));
            const qint64 registros = l.Inteiro(18, 23);
            // The count includes header and trailer: a header at index 1 and a trailer at index 8
            // give 8 - 1 + 1 = 8 records, or three pairs of T and U.
            if (registros != i - inicioLote + 1)
                l.Erro(QStringLiteral("o trailer do lote %1 informa %2 registros, mas o lote tem %3")
                           .arg(numeroLote)
                           .arg(registros)
                           .arg(i - inicioLote + 1));
            inicioLote = -1;
            if (i < n - 2)
                resultado.ignorados << QStringLiteral("Linha %1: trailer do lote %2").arg(i + 1).arg(numeroLote);
        } else if (tipo >= QLatin1Char('2') && tipo <= QLatin1Char('4')) {
            if (inicioLote < 0)
                l.Erro(QStringLiteral("registro do lote %1 fora do lote").arg(numeroLote));
            const QChar segmento = l.Caractere(14);
            // Index n - 2 is the place of the last batch trailer. A segment T found there starts
            // no title; it is listed as passed over, and the check after the loop then reports the
            // batch without a trailer.
            if (tipo == QLatin1Char('3') && segmento == QLatin1Char('T') && i < n - 2) {
                auto t = std::make_unique<TgbTitulo>();
                t->Cedente.Compartilhar(modelo);
                LerSegmentoT(l, *t);
                // Looks one line ahead without reaching the last batch trailer. In a file of six
                // lines n - 2 is 4, so a T at index 2 may take the U at index 3.
                if (i + 1 < n - 2) {
                    const LeituraCnab u = arquivo.Linha(i + 1);
                    if (u.Caractere(8) == QLatin1Char('3') && u.Caractere(14) == QLatin1Char('U')) {
                        LerSegmentoU(u, *t);
                        // Skips the segment U just used; otherwise the next round would list it as
                        // a U without its T.
                        ++i;
                    }
                }
                resultado.titulos.push_back(std::move(t));
            } else if (tipo == QLatin1Char('3') && segmento == QLatin1Char('U')) {
                resultado.ignorados << QStringLiteral("Linha %1: segmento U sem o segmento T do título").arg(i + 1);
            } else if (tipo == QLatin1Char('3')) {
                resultado.ignorados
                    << QStringLiteral("Linha %1: segmento %2 do lote %3").arg(i + 1).arg(segmento).arg(numeroLote);
            } else {
                resultado.ignorados
                    << QStringLiteral("Linha %1: registro tipo %2 do lote %3").arg(i + 1).arg(tipo).arg(numeroLote);
            }
        } else {
            l.Erro(QStringLiteral("tipo de registro \"%1\" desconhecido").arg(tipo));
        }
    }
    // A batch still open here never met its trailer, so its record count was not compared either.
    if (inicioLote >= 0)
        arquivo.Linha(n - 2).Erro(QStringLiteral("o último lote não tem trailer"));
    const LeituraCnab trailer = arquivo.Linha(n - 1);
    if (trailer.Caractere(8) != QLatin1Char('9'))
        trailer.Erro(QStringLiteral("o último registro do arquivo não é o trailer (tipo 9)"));
    // The number of batch headers counted in the loop must match the trailer, so a file that lost
    // a whole batch is refused.
    if (trailer.Inteiro(18, 23) != lotes)
        trailer.Erro(QStringLiteral("o trailer informa %1 lotes, mas o arquivo tem %2").arg(trailer.Inteiro(18, 23)).arg(lotes));
    // n counts all lines, with the file header and this trailer, the same total that
    // GerarRemessaCNAB240 writes.
    if (trailer.Inteiro(24, 29) != n)
        trailer.Erro(
            QStringLiteral("o trailer informa %1 registros, mas o arquivo tem %2").arg(trailer.Inteiro(24, 29)).arg(n));

    // Stays last, so that the collection receives titles only after all the counts have matched.
    resultado.Aplicar(ACobranca, laCNAB240);
    return true;
}

// Follows the same course as the CNAB 240 reader, but here one detail line holds a whole title,
// and LerRetorno400 goes through the lines and calls the function that fills it.
bool TgbBanco104::LerRetornoCNAB400(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(kVazio);
    const QLatin1StringView primeira = Retorno.first();
    if (primeira.size() != 400) {
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    ACobranca.LayoutArquivo = laCNAB400;
    if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw Exception(ACobranca.NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    // Index 76 for three characters is columns 77 to 79, where the header written by
    // GerarRemessaCNAB400 also has the bank code.
    if (primeira.mid(76, 3) != QLatin1String("104"))
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg("104", kNomeCaixa));
    // The lengths of all lines are checked before the details are read by fixed columns.
    ArquivoRetorno{Retorno, 400}.ConferirTamanhos();

    const LeituraCnab cabecalho(primeira, 1);
    ResultadoRetorno resultado;
    // The beneficiary's name is taken from the file header, since the detail columns read below do
    // not supply it; the inner function puts it in each beneficiary it fills.
    const QString nomeCedente = cabecalho.Texto(47, 76);
    resultado.dataArquivo = DataArquivo400(cabecalho, 95);
    resultado.numeroArquivo = int(cabecalho.Inteiro(390, 394, true));
    TgbBanco banco;
    banco.SetCodigo(QStringLiteral("104"));
    // Columns 2 to 33 are exactly the stretch from which the inner function takes the beneficiary:
    // registration, taxpayer number, agency, account and digit. Keep the range in step with those
    // reads.
    CedentesRetorno cedentes(2, 33);
    LerRetorno400(
        Retorno, resultado,
        [](TgbTitulo &) {},
        [&](const LeituraCnab &l, TgbTitulo &t) {
            cedentes.Ler(l, t, [&](TgbCedente &c) {
                TgbContaBancaria &conta = c.ContaBancaria;
                conta.Banco = banco;
                c.Nome = nomeCedente;
                c.TipoInscricao = inscricaoLida(l.Bruto(2, 3), QLatin1StringView("01"), QLatin1StringView("02"));
                c.NumeroCPFCGC = l.Texto(4, 17);
                conta.CodigoAgencia = l.Texto(18, 21);
                conta.NumeroConta = l.Texto(22, 32);
                conta.DigitoConta = l.Texto(33, 33);
            });
            t.SeuNumero = l.Texto(38, 62);
            t.NossoNumero = l.Texto(63, 72);
            // Columns 80 to 82 are read twice: as a number for the occurrence and as text for the
            // reason. "021" gives toRetornoLiquidado, and the text keeps the code that the mapping
            // would lose, since 22 gives the same occurrence.
            t.TipoOcorrencia = ocorrencia400(l.Inteiro(80, 82));
            t.MotivoRejeicaoComando = l.Texto(80, 82);
            t.Carteira = l.Texto(107, 108);
            t.ValorDocumento = l.Valor(153, 165);
            t.ValorDespesaCobranca = l.Valor(176, 188);
            t.ValorIOF = l.Valor(215, 227);
            t.ValorAbatimento = l.Valor(228, 240);
            t.ValorDesconto = l.Valor(241, 253);
            t.ValorMoraJuros = l.Valor(267, 279);
            t.ValorOutrosCreditos = l.Valor(280, 292, true);
            t.DataCredito = l.Data(294, 299);
            t.Sacado->Nome = l.Texto(325, 354);
        });
    resultado.Aplicar(ACobranca, laCNAB400);
    return true;
}

GBCOB_MODULO(104)
