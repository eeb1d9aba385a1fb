// The plain-text report of a remittance or return file set: a file header, then one block per
// title. Every label is 19 characters wide, its colon and blank included, so the values line up.
#include "Classes/GBBoleto/gbCobranca.h"

#include "db/Field.h"
#include "sys/FormatSettings.h"

#include <cmath>

namespace {

// Gives the Portuguese words GerarRelatorio prints after "Tipo ocorrência". The default branch
// catches a value without a label of its own, so the line always has a text and a new enum value
// does not fail but reads as unidentified until it gets a case here.
QString textoOcorrencia(TTipoOcorrencia o)
{
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("Registrar o título no banco");
    case toRemessaBaixar: return QStringLiteral("Baixar o título no banco");
    case toRemessaDebitarEmConta: return QStringLiteral("Debitar em conta");
    case toRemessaConcederAbatimento: return QStringLiteral("Conceder abatimento");
    case toRemessaCancelarAbatimento: return QStringLiteral("Cancelar abatimento");
    case toRemessaConcederDesconto: return QStringLiteral("Conceder desconto");
    case toRemessaCancelarDesconto: return QStringLiteral("Cancelar desconto");
    case toRemessaAlterarVencimento: return QStringLiteral("Alterar vencimento");
    case toRemessaProtestar: return QStringLiteral("Protestar o título");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("Cancelar instrução de protesto");
    case toRemessaDispensarJuros: return QStringLiteral("Dispensar juros");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("Alterar nome e endereço do sacado");
    case toRemessaOutrasOcorrencias: return QStringLiteral("Outras ocorrências de remessa");
    case toRetornoRegistroConfirmado: return QStringLiteral("Registro do título foi confirmado");
    case toRetornoRegistroRecusado: return QStringLiteral("Registro do título foi recusado");
    case toRetornoComandoRecusado: return QStringLiteral("Comando recusado");
    case toRetornoLiquidado: return QStringLiteral("O título foi liquidado");
    case toRetornoBaixado: return QStringLiteral("O título foi baixado");
    case toRetornoRecebimentoInstrucaoBaixar: return QStringLiteral("Recebimento de instrução para baixar título");
    case toRetornoBaixaOuLiquidacaoEstornada: return QStringLiteral("Baixa / liquidação estornada");
    case toRetornoTituloEmSer: return QStringLiteral("Título em ser");
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return QStringLiteral("Recebimento de instrução para conceder abatimento");
    case toRetornoAbatimentoConcedido: return QStringLiteral("Abatimento concedido");
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return QStringLiteral("Recebimento de instrução para cancelar abatimento");
    case toRetornoAbatimentoCancelado: return QStringLiteral("Abatimento cancelado");
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return QStringLiteral("Recebimento de instrução para conceder desconto");
    case toRetornoDescontoConcedido: return QStringLiteral("Desconto concedido");
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return QStringLiteral("Recebimento de instrução para cancelar desconto");
    case toRetornoDescontoCancelado: return QStringLiteral("Desconto cancelado");
    case toRetornoRecebimentoInstrucaoAlterarDados: return QStringLiteral("Recebimento de instrução para alterar dados");
    case toRetornoDadosAlterados: return QStringLiteral("Dados alterados");
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return QStringLiteral("Recebimento de instrução para alterar vencimento");
    case toRetornoVencimentoAlterado: return QStringLiteral("Vencimento alterado");
    case toRetornoRecebimentoInstrucaoProtestar: return QStringLiteral("Recebimento de instrução para protestar título");
    case toRetornoProtestado: return QStringLiteral("Título protestado");
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return QStringLiteral("Recebimento de instrução para sustar protesto");
    case toRetornoProtestoSustado: return QStringLiteral("Protesto sustado");
    case toRetornoDebitoEmConta: return QStringLiteral("Debitado em conta");
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return QStringLiteral("Recebimento de instrução para alterar nome do sacado");
    case toRetornoNomeSacadoAlterado: return QStringLiteral("Nome do sacado alterado");
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return QStringLiteral("Recebimento instrução para alterar endereço do sacado");
    case toRetornoEnderecoSacadoAlterado: return QStringLiteral("Endereço do sacado alterado");
    case toRetornoEncaminhadoACartorio: return QStringLiteral("Título encaminhado para cartório");
    case toRetornoRetiradoDeCartorio: return QStringLiteral("Título retirado do cartório");
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        return QStringLiteral("Recebimento de instrucão para dispensar juros");
    case toRetornoJurosDispensados: return QStringLiteral("Juros dispensados");
    case toRetornoManutencaoTituloVencido: return QStringLiteral("Manutenção de título vencido");
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return QStringLiteral("Recebimento de instrução para alterar tipo de cobrança");
    case toRetornoTipoCobrancaAlterado: return QStringLiteral("Tipo de cobrança alterado");
    case toRetornoDespesasProtesto: return QStringLiteral("Despesas com protesto");
    case toRetornoDespesasSustacaoProtesto: return QStringLiteral("Despesas com sustação de protesto");
    case toRetornoProtestoOuSustacaoEstornado: return QStringLiteral("Protesto ou sustação estornado");
    case toRetornoDebitoTarifas: return QStringLiteral("Débito de tarifas");
    case toRetornoOutrasOcorrencias: return QStringLiteral("Outra ocorrência de retorno");
    default: return QStringLiteral("Outra ocorrência não identificada");
    }
}

// The formatter takes a date with a time, so the day is passed as midnight; the short date pattern
// of the shared format settings shows the day alone. The callers in this report check isValid()
// first, so an empty date never gets here.
QString data(const QDate &d) { return sys::formatDateTime(sys::formatSettings().ShortDateFormat, QDateTime(d, QTime(0, 0))); }

// The pattern groups the thousands, forces two decimals and keeps a zero before the decimal
// separator, so half a unit prints as 0.50 and not as .50, with whatever separators are in force.
QString valor(Currency v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// Text made of blanks alone counts as empty. Callers join several fields before the test, which
// makes it ask whether all of them are blank at once.
bool emBranco(const QString &texto) { return texto.trimmed().isEmpty(); }

// Amounts as whole ten-thousandths, so the credit sum is exact.
qint64 decimos(Currency v) { return std::llround(v * 10000.0); }

// The masks of these documents are right-aligned ("!"): a shorter number gets blanks in front, a
// longer one keeps its last digits.
QString documento(const QString &numero, const QString &mascara, int posicoes)
{
    // With 11 positions, the ten characters 1234567890 get one blank in front, and the twelve
    // characters 012345678901 keep 12345678901. The result has exactly as many characters as the
    // mask has positions, so FormatarMascara has nothing left to pad. The count passed in posicoes
    // must therefore match the mask.
    const QString alinhado = numero.size() >= posicoes ? numero.right(posicoes) : numero.rightJustified(posicoes, QLatin1Char(' '));
    return FormatarMascara(alinhado, mascara);
}

// Appends the lines of one party to r: the name line always, then address, bank account and
// beneficiary code where they are filled. The beneficiary is passed twice, as the person and as
// cedente, because the code fields exist only in TgbCedente; for the payer cedente is null and
// that last line is skipped.
void linhasParte(QStringList &r, const TgbPessoa &pessoa, const TgbCedente *cedente)
{
    // The kind of registration picks both the label and the mask: 11 positions for a CPF, 14 for a
    // CNPJ. With any other kind the length is unknown, so the number is printed as it is stored.
    switch (pessoa.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + pessoa.Nome + QStringLiteral(" / ") +
                 documento(pessoa.NumeroCPFCGC, QStringLiteral("!000\\.000\\.000\\-00;0; "), 11);
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + pessoa.Nome + QStringLiteral(" / ") +
                 documento(pessoa.NumeroCPFCGC, QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), 14);
        break;
    default:
        r << QStringLiteral(" Nome / Inscrição: ") + pessoa.Nome + QStringLiteral(" / ") + pessoa.NumeroCPFCGC;
        break;
    }
    const TgbEndereco &e = pessoa.Endereco;
    // One filled part is enough to print the whole line. The separators between the parts are
    // fixed, so an address with only a city still shows the dashes around the empty parts.
    if (!emBranco(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP))
        r << QStringLiteral(" Endereço        : ") + e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') +
                 e.Complemento + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade +
                 QStringLiteral(" - ") + e.Estado + QStringLiteral(" - ") +
                 // All eight digits of the postal code: NNNNN-NNN.
                 FormatarMascara(e.CEP, QStringLiteral("#####\\-###;0; "));
    const TgbContaBancaria &conta = pessoa.ContaBancaria;
    // The test for a code has to come before Nome(), which raises an exception when no module is
    // registered for the code. An empty code would be looked up as 000, which has no module, so a
    // party without an account would otherwise end the report.
    if (!emBranco(conta.Banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + conta.Banco.Codigo() + QLatin1Char('-') + conta.Banco.Digito() +
                 QStringLiteral(" - ") + conta.Banco.Nome() + QStringLiteral(" / ") + conta.CodigoAgencia.trimmed() +
                 QStringLiteral(" / ") + conta.NumeroConta.trimmed() + QLatin1Char('-') + conta.DigitoConta.trimmed();
    // The null test comes first, because the payer has no TgbCedente to read. The code and its
    // digit are tested together, so either one alone prints the line.
    if (cedente && !emBranco(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r << QStringLiteral(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + QLatin1Char('-') +
                 cedente->DigitoCodigoCedente.trimmed();
}

}  // namespace

// Reads the collection without changing it and returns the report as a list of texts. The header
// is written once, then the titles follow in list order, each block closed by a dashed rule. An
// exception from a bank module, for a name or a check digit, passes through to the caller, and no
// partial report is returned.
QStringList TgbCobranca::GerarRelatorio() const
{
    const QString igual(80, QLatin1Char('=')), traco(80, QLatin1Char('-'));
    QStringList r;
    r << igual << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    r << QStringLiteral("Data do arquivo  : ") + sys::dateTimeToStr(DataArquivo);
    // A layout or movement value outside the named cases still gets its line, with "Outro", so the
    // header always has the same fixed lines before the ignored records.
    switch (LayoutArquivo) {
    case laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    default: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    switch (TipoMovimento) {
    case tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    default: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    // Records that were set aside are listed in the header, one line each, because they belong to
    // no title block. An empty list adds nothing.
    for (const QString &ignorado : RegistrosIgnorados)
        r << QStringLiteral("Registro ignorado: ") + ignorado;
    r << QString() << igual;

    for (int i = 0; i < Titulos.Count(); ++i) {
        const TgbTitulo &t = *Titulos.Items(i);
        r << QString();
        r << QStringLiteral("Tipo ocorrência  : ") + textoOcorrencia(t.TipoOcorrencia);
        if (!emBranco(t.MotivoRejeicaoComando))
            r << QStringLiteral("Motivo rejeição  : ") + t.MotivoRejeicaoComando;
        if (!emBranco(t.SeuNumero))
            r << QStringLiteral("Seu número       : ") + t.SeuNumero;
        // The check digit is computed here by the bank's module, not read from a stored field, and
        // only when the account asks for it with the value 1. For a bank whose module has no such
        // calculation this call raises an exception, which the flag avoids when it is not 1.
        if (!emBranco(t.NossoNumero))
            r << QStringLiteral("Nosso número     : ") + t.NossoNumero +
                     (t.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1
                          ? QLatin1Char('-') + t.CalcularDigitoNossoNumero()
                          : QString());
        if (!emBranco(t.Carteira))
            r << QStringLiteral("Carteira         : ") + t.Carteira;
        if (!emBranco(t.NumeroDocumento))
            r << QStringLiteral("Número documento : ") + t.NumeroDocumento;
        // Prints a date line only for a valid date, so unset dates leave no label behind. The
        // labels contain accented letters and arrive as plain bytes, hence the decoding from
        // UTF-8. The lambda holds r by reference and appends straight to the report.
        const auto seData = [&r](const char *rotulo, const QDate &d) {
            if (d.isValid())
                r << QString::fromUtf8(rotulo) + data(d);
        };
        seData("Data documento   : ", t.DataDocumento);
        seData("Data vencimento  : ", t.DataVencimento);
        seData("Data ocorrência  : ", t.DataOcorrencia);
        seData("Data crédito     : ", t.DataCredito);
        // The document amount is printed even when it is zero. The optional amounts below appear
        // only when they are above zero.
        r << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
        if (t.ValorDespesaCobranca > 0)
            r << QStringLiteral("Despesa cobrança : ") + valor(t.ValorDespesaCobranca);
        seData("Abatimento até   : ", t.DataAbatimento);
        if (t.ValorAbatimento > 0)
            r << QStringLiteral("Valor abatimento : ") + valor(t.ValorAbatimento);
        // The date decides how the same amount is read. With a valid date it is a discount per day
        // and takes two lines, the limit date and the daily value; without one it is a single
        // total. A date without an amount prints nothing.
        if (t.ValorDesconto > 0) {
            if (t.DataDesconto.isValid())
                r << QStringLiteral("Desconto até     : ") + data(t.DataDesconto)
                  << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
            else
                r << QStringLiteral("Valor desconto   : ") + valor(t.ValorDesconto);
        }
        // Follows the same rule as the discount: a valid date makes the amount a daily interest
        // counted from that day, no date makes it one total.
        if (t.ValorMoraJuros > 0) {
            if (t.DataMoraJuros.isValid())
                r << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros)
                  << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
            else
                r << QStringLiteral("Valor mora/juros : ") + valor(t.ValorMoraJuros);
        }
        if (t.ValorOutrosCreditos > 0)
            r << QStringLiteral("Outros acréscimos: ") + valor(t.ValorOutrosCreditos);
        if (t.ValorIOF > 0)
            r << QStringLiteral("Valor IOF        : ") + valor(t.ValorIOF);
        // The credit is worked out only when the title has a credit date. Example: document
        // 100.00, collection cost 2.50, discount 5.00, interest 1.20 and other expenses 0.30 give
        // 1000000 - 25000 - 50000 + 12000 - 3000 = 934000 ten-thousandths, printed as 93.40.
        // ValorOutrasDespesas is deducted here though no line above shows it.
        if (t.DataCredito.isValid()) {
            const qint64 credito = decimos(t.ValorDocumento) - decimos(t.ValorDespesaCobranca) -
                                   decimos(t.ValorAbatimento) - decimos(t.ValorDesconto) + decimos(t.ValorMoraJuros) +
                                   decimos(t.ValorOutrosCreditos) - decimos(t.ValorOutrasDespesas);
            // The sum goes back from ten-thousandths to currency units only once, after all the
            // additions, so no rounding error builds up between the terms.
            r << QStringLiteral("Valor do crédito : ") + valor(credito / 10000.0);
        }
        seData("Protestar em     : ", t.DataProtesto);
        seData("Baixar em        : ", t.DataBaixa);
        r << QStringLiteral("CEDENTE");
        // The same object goes in both as the person and as the beneficiary, which switches on the
        // line with the beneficiary's code.
        linhasParte(r, *t.Cedente, &*t.Cedente);
        r << QStringLiteral("SACADO");
        linhasParte(r, t.Sacado, nullptr);
        // The joined text shows whether any instruction has content; a list of blank lines leaves
        // the whole section out.
        if (!emBranco(t.Instrucoes.join(QString()))) {
            r << QStringLiteral("<INSTRUÇÕES>     :");
            // All the instructions enter the report as one list entry with line breaks inside and
            // one at the end. The number of entries in r is therefore not the number of printed
            // lines.
            r << t.Instrucoes.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        r << QString() << traco;
    }
    return r;
}
