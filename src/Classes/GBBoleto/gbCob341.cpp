// Itaú. Its CNAB 400 remittance and return layout is also the layout of bank 653.
#include "Classes/GBBoleto/gbCobArquivo.h"

#include "db/DatabaseError.h"

#include <QHash>

using namespace gbcob;

namespace {

// These codes go into positions 109 to 110 of a remittance line. They are not the return codes
// read by ocorrencia(): 09 sent here asks for protest, while 9 received means the title was
// written off.
const QHash<int, QString> kComandos = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

// Several types share one code, so writing and reading back is not lossless:
// edNotaPromissoriaRural goes out as 02 and especieLida() turns 02 into edNotaPromissoria. Types
// without a code go out as 99, which is read as edOutros.
QString especie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

TEspecieDocumento especieLida(QLatin1StringView codigo)
{
    // Two digits, read without a text of their own (one return has a title per line).
    const char *c = codigo.data();
    // The size is tested first, so c[1] is not touched in a shorter code. Blanks, letters and any
    // other length give edOutros instead of an error.
    if (codigo.size() != 2 || c[0] < '0' || c[0] > '9' || c[1] < '0' || c[1] > '9')
        return edOutros;
    // The characters 1 and 3 give 1 * 10 + 3 = 13, edNotaDebito.
    switch ((c[0] - '0') * 10 + (c[1] - '0')) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
    }
}

// Many bank codes fold into one type, so the original code cannot be recovered from the result. An
// unlisted code becomes toRetornoOutrasOcorrencias and does not stop the reading.
TTipoOcorrencia ocorrencia(qint64 codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6:
    case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16:
    case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34:
    case 45: return toRetornoDespesasProtesto;
    case 35:
    case 46: return toRetornoDespesasSustacaoProtesto;
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40:
    case 41: case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The match is on the exact two characters; a blank field or a single 1 gives tiOutro.
TTipoInscricao inscricaoLida(QLatin1StringView codigo)
{
    if (codigo == QLatin1String("01"))
        return tiPessoaFisica;
    if (codigo == QLatin1String("02"))
        return tiPessoaJuridica;
    return tiOutro;
}

const QString kCabecalhoRetorno = QStringLiteral("02RETORNO01COBRANCA");

}  // namespace

bool gbcob::TgbLeiauteItau400::GerarRemessa(TgbCobranca &ACobranca, QStringList &Remessa) const
{
    // Codigo() is used instead of a fixed 341 because bank 653 shares this layout.
    const QString banco = Codigo();
    const auto cabecalho = [&] {
        // The header takes the beneficiary and account from the first title, so it needs a
        // non-empty list and one beneficiary for the whole file.
        const TgbTitulo &p = *ACobranca.Titulos.Items(0);
        const Campos c(p);
        return LinhaCnab(400)(1, 11, "01REMESSA01")(12, 26, L("COBRANCA", 15))(27, 30, Z(c.Ag, 4))(31, 32, "00")(
                   33, 37, Z(c.Ct, 5))(38, 38, L(c.DCt, 1))(39, 46, B("", 8))(47, 76, L(p.Cedente->Nome, 30))(
                   77, 79, Z(p.Cedente->ContaBancaria->Banco.Codigo(), 3))(80, 94, L(p.Cedente->ContaBancaria->Banco.Nome(), 15))(
                   95, 100, Data6(ACobranca.DataArquivo.date()))(101, 394, B("", 294))(395, 400, "000001")
            .Texto();
    };
    const auto detalhe = [&](const TgbTitulo &t, int sequencia) {
        // A title of another bank raises an exception and gets no line.
        if (Z(t.Cedente->ContaBancaria->Banco.Codigo(), 3) != banco)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco, GetNomeBanco()));
        const Campos c(t);
        const TgbEndereco &e = t.Sacado->Endereco;
        // The header already holds the fixed sequence 000001, so the numbers passed in as
        // sequencia must continue from 2.
        return LinhaCnab(400)(1, 1, "1")(2, 3, Inscricao400(t.Cedente->TipoInscricao))(4, 17, Z(t.Cedente->NumeroCPFCGC, 14))(
                   18, 21, Z(c.Ag, 4))(22, 23, "00")(24, 28, Z(c.Ct, 5))(29, 29, L(c.DCt, 1))(30, 37, B("", 8))(
                   38, 62, L(t.SeuNumero, 25))(63, 70, NN(c, 8, DestinoNN::Remessa))(71, 83, Z("", 13))(84, 86, Z(c.Cart, 3))(
                   87, 107, B("", 21))(108, 108, "I")(109, 110, CodigoComando(t, kComandos))(
                   111, 120, L(t.NumeroDocumento, 10))(121, 126, Data6(t.DataVencimento))(
                   127, 139, Centavos(t.ValorDocumento, 13))(140, 142, Z(t.Cedente->ContaBancaria->Banco.Codigo(), 3))(
                   143, 147, "00000")(148, 149, especie(t.EspecieDocumento))(150, 150, t.AceiteDocumento == adSim ? "A" : "N")(
                   151, 156, Data6(t.DataDocumento))(157, 160, B("", 4))(161, 173, Centavos(t.ValorMoraJuros, 13))(
                   174, 179, Data6(t.DataDesconto))(180, 192, Centavos(t.ValorDesconto, 13))(
                   193, 205, Centavos(t.ValorIOF, 13))(206, 218, Centavos(t.ValorAbatimento, 13))(
                   219, 220, Inscricao400(t.Sacado->TipoInscricao))(221, 234, Z(t.Sacado->NumeroCPFCGC, 14))(
                   235, 264, L(t.Sacado->Nome, 30))(265, 274, B("", 10))(275, 314, L(EnderecoLinha(e), 40))(
                   315, 326, L(e.Bairro, 12))(327, 334, CepLinha(e))(335, 349, L(e.Cidade, 15))(350, 351, B(e.Estado, 2))(
                   352, 394, B("", 43))(395, 400, Z(QString::number(sequencia), 6))
            .Texto();
    };
    return GerarRemessa400(ACobranca, Remessa, cabecalho, detalhe);
}

bool gbcob::TgbLeiauteItau400::LerRetorno(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const
{
    // Clearing comes before the checks, so a file refused by one of them leaves the collection
    // without its earlier titles.
    ACobranca.Titulos.Clear();
    // This has to precede first(), which needs at least one line.
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QLatin1StringView primeira = Retorno.first();
    if (!primeira.startsWith(kCabecalhoRetorno))
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // mid() counts from 0, so 76 with length 3 is positions 77 to 79, where the remittance header
    // also has its bank code. A header cut short yields fewer characters and is refused here.
    if (primeira.mid(76, 3) != Codigo())
        throw Exception(
            QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo(), GetNomeBanco()));
    // The reads below use fixed positions, so the lengths are checked against 400 before any of
    // them.
    ArquivoRetorno{Retorno, 400}.ConferirTamanhos();

    const LeituraCnab cabecalho(primeira, 1);
    ResultadoRetorno resultado;
    const QString nomeCedente = cabecalho.Texto(47, 76);
    resultado.dataArquivo = DataArquivo400(cabecalho, 95);
    resultado.numeroArquivo = int(cabecalho.Inteiro(109, 113, true));
    TgbBanco banco;
    banco.SetCodigo(Codigo());
    // Columns 2 to 29 span every line column that the callback passed to Ler reads, from
    // TipoInscricao to DigitoConta. Keep the range and the callback in step when adding a field.
    CedentesRetorno cedentes(2, 29);

    // The first callback presets the payer's type to tiOutro because the second reads only the
    // payer's name from the line.
    LerRetorno400(
        Retorno, resultado,
        [&](TgbTitulo &t) { t.Sacado->TipoInscricao = tiOutro; },
        [&](const LeituraCnab &l, TgbTitulo &t) {
            cedentes.Ler(l, t, [&](TgbCedente &c) {
                TgbContaBancaria &conta = c.ContaBancaria;
                conta.Banco = banco;
                c.Nome = nomeCedente;
                c.TipoInscricao = inscricaoLida(l.Bruto(2, 3));
                c.NumeroCPFCGC = l.Texto(4, 17);
                conta.CodigoAgencia = l.Texto(18, 21);
                // One field fills both the account number and the beneficiary code, and the next
                // does the same for their digits.
                conta.NumeroConta = c.CodigoCedente = l.Texto(24, 28);
                conta.DigitoConta = c.DigitoCodigoCedente = l.Texto(29, 29);
            });
            t.SeuNumero = l.Texto(38, 62);
            t.NossoNumero = l.Texto(63, 70);
            // Return columns are not those of the remittance: Carteira is read at 83 to 85 but
            // sent at 84 to 86, and ValorDocumento is read at 153 but sent at 127. Do not copy
            // positions from one to the other.
            t.Carteira = l.Texto(83, 85);
            t.TipoOcorrencia = ocorrencia(l.Inteiro(109, 110));
            t.ValorDocumento = l.Valor(153, 165);
            t.EspecieDocumento = especieLida(l.Bruto(174, 175));
            t.ValorDespesaCobranca = l.Valor(176, 188);
            t.ValorIOF = l.Valor(215, 227);
            t.ValorAbatimento = l.Valor(228, 240);
            t.ValorDesconto = l.Valor(241, 253);
            t.ValorMoraJuros = l.Valor(267, 279);
            t.ValorOutrosCreditos = l.Valor(280, 292, true);
            t.DataCredito = l.Data(296, 301);
            t.Sacado->Nome = l.Texto(325, 354);
        });
    // The data is gathered in resultado and handed over only here, so an exception while reading
    // lines leaves ACobranca without a partly read file.
    resultado.Aplicar(ACobranca, laCNAB400);
    return true;
}

// Remittance and return come from TgbLeiauteItau400; the digit, free field and slip texts are this
// bank's own.
class TgbBanco341 : public TgbLeiauteItau400 {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco Itaú S.A."); }

    QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        return M10(Z(c.Ag, 4) + Z(c.Ct, 5) + Z(c.Cart, 3) + Z(c.NN, 8));
    }

    QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const override
    {
        const Campos c(ATitulo);
        // 3 + 8 + 1 + 4 + 5 + 1 + 3 makes 25. The two digits cover different data: the first
        // includes Cart and NN, the second only Ag and Ct, so it is the same for all titles of an
        // account.
        return Z(c.Cart, 3) + NN(c, 8) + CalcularDigitoNossoNumero(ATitulo) + Z(c.Ag, 4) + Z(c.Ct, 5) +
               M10(Z(c.Ag, 4) + Z(c.Ct, 5)) + "000";
    }

    void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override
    {
        const Campos c(ATitulo);
        AAgenciaCodigoCedente = Z(c.Ag, 4) + "/" + Z(c.Ced, 5) + "-" + c.DCed;
        ANossoNumero = Z(c.Cart, 3) + "/" + Z(c.NN, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
        ACarteira = Z(c.Cart, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.Uso.trimmed();
    }
};

GBCOB_MODULO(341)
