/*
 * Fills one slip object from the current row of a title dataset, choosing fields and fixed texts
 * by bank, correspondent bank and billing method. The object owns five queries whose texts are set
 * once; the caller opens the company's and the account's queries, puts the title's choices in the
 * members, and then fills the slip. Filling runs in numbered steps that build on each other: the
 * bank's or account's observation gets its placeholders replaced, later steps look at what it
 * held, and the digit line and the eight instruction lines are taken last from the finished slip.
 */
#include "Classes/GBBoleto/PreencheTituloBoleto.h"
#include "db/Field.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

namespace {

// An SQL comment added at the end of each query text here, including those of the placeholder
// lookups; its leading space keeps it apart from the last word of the statement.
const QString kTag = QStringLiteral(" /*PRG# 9070*/");

TField *campo(TDataSet *d, const QString &nome) { return d->FieldByName(nome); }
QString texto(TDataSet *d, const QString &nome) { return campo(d, nome)->AsString(); }
double numero(TDataSet *d, const QString &nome) { return campo(d, nome)->AsFloat(); }
int inteiro(TDataSet *d, const QString &nome) { return campo(d, nome)->AsInteger(); }
bool nulo(TDataSet *d, const QString &nome) { return campo(d, nome)->IsNull(); }
// A null column becomes an invalid QDate, so callers can assign the result directly or test it
// with isValid.
QDate data(TDataSet *d, const QString &nome)
{
    return nulo(d, nome) ? QDate() : campo(d, nome)->AsDateTime().date();
}

// A code read as a number and written with the given number of digits.
QString codigoNumerico(const QString &codigo, int digitos)
{
    const QString t = codigo.trimmed();
    // A blank code is not an error: it becomes a run of zeros of the requested width.
    if (t.isEmpty())
        return QString(digitos, QLatin1Char('0'));
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Text that is not a whole number stops the filling of the slip with an exception instead of
    // reaching the slip as it is.
    if (!ok)
        throw Exception(MensagemValorInvalido(codigo, TFieldType::Integer));
    // Padding only adds digits: "0012345" is read as 12345 and comes back as "0012345" for a width
    // of 7, while a ten-digit number asked for at width 9 keeps its ten digits.
    return QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

// Plain two-decimal form for amounts and percentages; agrupado below also separates the thousands,
// for amounts inside whole sentences.
QString duasCasas(double v) { return FormatFloat(QStringLiteral("####0.00"), v); }
QString agrupado(double v) { return FormatFloat(QStringLiteral(",0.00"), v); }

}  // namespace

// The queries only receive their texts here; parameters are bound and data read in
// AbrirParametros, AbrirAgenciaBoleto and the observation step. Each release() hands the query to
// a raw member, which makes the destructor responsible for deleting it.
TPreencheTituloBoleto::TPreencheTituloBoleto()
{
    Q_Parametros = NovaConsulta(QStringLiteral(
        "SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO FROM NOVRA_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :codigo_empresa") + kTag).release();
    Q_ParametrosFinanceiro = NovaConsulta(QStringLiteral(
        "SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX FROM NOVRA_FIN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA") + kTag).release();
    // Under billing method E companies 1 and 2 issue in the name of companies 3 and 4.
    Q_DadosCedente = NovaConsulta(QStringLiteral(
        "SELECT E.RAZAO_SOCIAL CEDENTE, E.CGC, E.ENDERECO, E.CEP, E.BAIRRO, E.CIDADE, E.UF FROM NOVRA_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = (SELECT CASE WHEN MAX(C.CALCULO_FATURAMENTO) = 'METODO_E' AND :EMPRESA = 1 THEN 3 "
        "WHEN MAX(C.CALCULO_FATURAMENTO) = 'METODO_E' AND :EMPRESA = 2 THEN 4 ELSE :EMPRESA END FROM NOVRA.CONFIG_NOVRA C)")
        + kTag).release();
    // Each branch of the union fills its own half of the columns and gives null for the other
    // half. MAX ignores nulls, so the outer select folds both accounts into a single row. Being an
    // aggregate without GROUP BY, it returns that row even when neither account exists, with null
    // columns. The column names come from the first branch, so the second must keep the same
    // order.
    Q_AgenciaBoleto = NovaConsulta(QStringLiteral(
        "SELECT MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT, "
        "MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT, "
        "MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT, MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE, "
        "MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE, MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE, "
        "MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE, MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE, "
        "MAX(POSTO_AGENCIA) POSTO_AGENCIA FROM ("
        "SELECT A.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, A.DIGITO DIGITO_AGENCIA_DEFAULT, C.NUMERO_CONTA NUMERO_CONTA_DEFAULT, "
        "C.DIGITO DIGITO_CONTA_DEFAULT, C.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT, NULL CODIGO_AGENCIA_CORRESPONDENTE, "
        "NULL DIGITO_AGENCIA_CORRESPONDENTE, NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE, "
        "NULL PREFIXO_BOLETO_CORRESPONDENTE, C.POSTO_AGENCIA "
        "FROM NOVRA_FIN.CONTA_CORRENTE C LEFT JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE "
        "UNION ALL "
        "SELECT NULL, NULL, NULL, NULL, NULL, A.CODIGO_AGENCIA, A.DIGITO, C.NUMERO_CONTA, C.DIGITO, C.PREFIXO_BOLETO, C.POSTO_AGENCIA "
        "FROM NOVRA_FIN.CONTA_CORRENTE C LEFT JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE) X")
        + kTag).release();
    // The bank row leads and the account is only joined to it, so an account that is not found, or
    // does not use its own text, falls to the bank's text. An account that uses its own text gets
    // it even when it is null. The flag for generated sentences can only come from the account;
    // with the bank's text it is 0.
    Q_Observacao_Banco = NovaConsulta(QStringLiteral(
        "SELECT CASE WHEN C.UTILIZA_OBSERVACAO_BOLETO = 1 THEN C.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO, "
        "CASE WHEN C.UTILIZA_OBSERVACAO_BOLETO = 1 THEN NVL(C.GERAR_OBS_PADRAO_VARIAVEIS, 0) ELSE 0 END GERAR_OBS_PADRAO_VARIAVEIS "
        "FROM NOVRA_FIN.BANCO B LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE "
        "WHERE B.CODIGO_BANCO = :BANCO")
        + kTag).release();
}

TPreencheTituloBoleto::~TPreencheTituloBoleto()
{
    delete Q_Parametros;
    delete Q_ParametrosFinanceiro;
    delete Q_DadosCedente;
    delete Q_AgenciaBoleto;
    delete Q_Observacao_Banco;
}

// To be called before the first slip of a company: the slip reads the beneficiary's data from
// Q_DadosCedente without checking that it is open, while it skips the other two queries when they
// are closed. All three are closed first so that reopening runs them with the new company.
void TPreencheTituloBoleto::AbrirParametros(double empresa)
{
    for (TQuery *q : {Q_Parametros, Q_ParametrosFinanceiro, Q_DadosCedente})
        q->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    for (TQuery *q : {Q_Parametros, Q_ParametrosFinanceiro, Q_DadosCedente})
        q->Open();
}

// Needed before each title, since PreencheTituloBoleto closes this query once it has read it. A
// null correspondent account matches no row, which leaves the correspondent columns null and the
// default ones filled.
void TPreencheTituloBoleto::AbrirAgenciaBoleto(const QVariant &contaCorrente, const QVariant &contaCorrespondente)
{
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(contaCorrente);
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->SetValue(contaCorrespondente);
    Q_AgenciaBoleto->Open();
}

// Keeps the digits alone and normalises their length, so punctuation in the stored number does not
// matter: "012.345.678-90" becomes 1234567890 and then "00001234567890".
QString TPreencheTituloBoleto::FormataCNPJAvalista(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    // Without a single digit there is no number to pad, so a fixed run of zeros is returned.
    if (digitos.isEmpty())
        return QStringLiteral("000000000000000");
    // Read as a number: leading zeros go, then at least 14 digits.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    // The loop above leaves at least one digit, so a text of zeros still gives fourteen zeros
    // here. A number with more than fourteen significant digits is not cut.
    return digitos.rightJustified(14, QLatin1Char('0'));
}

// Runs the replacements one after another over the same text, each seeing the result of the one
// before. With gerar equal to 1 the abatement and protest placeholders become whole sentences, or
// nothing when they do not apply; otherwise they become the bare value. It also sets
// ObservacaoValorAbatimento, which the caller must have reset beforehand.
QString TPreencheTituloBoleto::MontaObservacaoBoleto(const QString &entrada, TDataSet *t, int opcaoValor, int gerar)
{
    QString resultado = entrada;
    const QVariant titulo = campo(t, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    // Each replacement that fails leaves the text as it was before it.
    auto substituir = [&resultado](const std::function<void(QString &)> &rotina) {
        // The routine works on a copy that is taken over only when it ends normally. A failure
        // between two replacements of one routine therefore undoes both, and the routines after it
        // still run.
        QString novo = resultado;
        try {
            rotina(novo);
            resultado = novo;
        } catch (const Exception &) {
        }
    };
    // Opens a lookup for this title and hands the open query to the caller, which reads only its
    // first row. Where several rows can match, the ORDER BY of the text decides which one is used.
    auto primeiro = [&titulo](const QString &sql) {
        auto q = NovaConsulta(sql + kTag);
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetValue(titulo);
        q->Open();
        return q;
    };
    // SubstituiNumeroNota
    substituir([&](QString &s) {
        // The test comes first so that the database is asked only when the text holds the
        // placeholder.
        if (!s.contains(QLatin1String("<numero nota>")))
            return;
        // A title can be linked to several invoices; the one with the lowest SEQUENCIAL_NOTA_SAIDA
        // gives the number, and a title with no invoice leaves the placeholder empty.
        auto q = primeiro(QStringLiteral(
            "SELECT N.NOTA_SAIDA FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN NOVRA_MAT.NOTA_SAIDA N "
            "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
            "ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
        s.replace(QLatin1String("<numero nota>"), q->IsEmpty() ? QString() : q->Fields(0)->AsString());
    });
    // SubstituiNumeroPedido
    substituir([&](QString &s) {
        if (!s.contains(QLatin1String("<numero pedido>")))
            return;
        // The inner joins pass over invoices without an order, so the number comes from the first
        // invoice that has one, which need not be the invoice shown by <numero nota>.
        auto q = primeiro(QStringLiteral(
            "SELECT P.NUMERO_PEDIDO FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN NOVRA_MAT.NOTA_SAIDA N "
            "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
            "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
        s.replace(QLatin1String("<numero pedido>"), q->IsEmpty() ? QString() : q->Fields(0)->AsString());
    });
    // SubstituiCodigoClienteAgente
    substituir([&](QString &s) {
        // One query serves both placeholders, so it is skipped only when neither is present.
        if (!s.contains(QLatin1String("<codigo cliente>")) && !s.contains(QLatin1String("<codigo agente>")))
            return;
        auto q = primeiro(QStringLiteral(
            "SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM NOVRA_FIN.TITULO_RECEBER "
            "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        s.replace(QLatin1String("<codigo cliente>"), q->IsEmpty() ? QString() : q->Fields(0)->AsString());
        s.replace(QLatin1String("<codigo agente>"), q->IsEmpty() ? QString() : q->Fields(1)->AsString());
    });
    // SubstituiValorAbatimento
    substituir([&](QString &s) {
        if (!s.contains(QLatin1String("<valor abatimento>")))
            return;
        const double abatimento = numero(t, QStringLiteral("desconto_abatimento"));
        QString valor;
        // The sentence needs both an abatement above zero and opcaoValor 0; in other cases the
        // placeholder vanishes. Without generated sentences the amount is written even when it is
        // zero.
        if (gerar == 1)
            valor = abatimento > 0 && opcaoValor == 0
                        ? QStringLiteral(" Conceder Abatimento de R$") + agrupado(abatimento) + QStringLiteral(" sobre o Valor do Título")
                        : QString();
        else
            valor = agrupado(abatimento);
        s.replace(QLatin1String("<valor abatimento>"), valor);
        // Tells the filling that the text took charge of the abatement, so the slip's own
        // abatement field stays at zero. It is set even when the replacement was empty, but not
        // when reading the value failed, because it is the last statement.
        ObservacaoValorAbatimento = true;
    });
    // SubstituiValorMulta
    substituir([&](QString &s) { s.replace(QLatin1String("<valor_multa>"), duasCasas(numero(t, QStringLiteral("valor_multa")))); });
    // SubstituiDiasProtesto
    substituir([&](QString &s) {
        if (!s.contains(QLatin1String("<dias protesto>")))
            return;
        const double dias = numero(t, QStringLiteral("dias_protesto"));
        // Written without forced decimals, so 5 days appear as "5".
        const QString numeroDias = QString::number(dias, 'g', 15);
        // With gerar 1, 5 days give "Sujeito a Protesto após 5 dias do Vencimento" and 0 days give
        // nothing; otherwise just the number is put in, zero included.
        s.replace(QLatin1String("<dias protesto>"),
                  gerar == 1 ? (dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + numeroDias + QStringLiteral(" dias do Vencimento") : QString())
                             : numeroDias);
    });
    // SubstituiMulta
    substituir([&](QString &s) {
        // The spelling with a space is a different placeholder from <valor_multa>, handled above
        // with the same amount. The angle brackets are part of the match, so <multa> is not found
        // inside <valor multa> or <percentual multa> and the order of these lines does not matter.
        s.replace(QLatin1String("<valor multa>"), duasCasas(numero(t, QStringLiteral("valor_multa"))));
        const QString multa = duasCasas(numero(t, QStringLiteral("multa")));
        s.replace(QLatin1String("<multa>"), multa);
        s.replace(QLatin1String("<percentual multa>"), multa);
    });
    // SubstituiMoraDiaria
    substituir([&](QString &s) {
        s.replace(QLatin1String("<valor mora diaria>"), duasCasas(numero(t, QStringLiteral("mora_diaria"))));
        s.replace(QLatin1String("<percentual mora diaria>"), duasCasas(numero(t, QStringLiteral("percentual_mora_diaria"))));
    });
    // SubstituiDesconto
    substituir([&](QString &s) {
        s.replace(QLatin1String("<valor desconto>"), duasCasas(numero(t, QStringLiteral("valor_desconto"))));
        s.replace(QLatin1String("<percentual desconto>"), duasCasas(numero(t, QStringLiteral("desconto"))));
    });
    // SubstituiDataDesconto
    substituir([&](QString &s) {
        // A title without a discount date loses the placeholder rather than showing an empty date
        // pattern.
        const QDate d = data(t, QStringLiteral("data_desconto"));
        s.replace(QLatin1String("<data desconto>"), d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    });
    // SubstituiDataProtesto: the query gives the protest date as "DD/MM/RRRR" text.
    substituir([&](QString &s) {
        if (!s.contains(QLatin1String("<data protesto>")))
            return;
        TField *f = campo(t, QStringLiteral("data_protesto"));
        QString d;
        // A real date column is formatted here; a text column is taken as it stands, and a null
        // leaves the placeholder empty.
        if (!f->IsNull())
            d = f->DataType() == TFieldType::DateTime ? f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : f->AsString();
        s.replace(QLatin1String("<data protesto>"), d);
    });
    return resultado;
}

// Gives exactly eight lines of at most 70 characters, padded with empty ones, so a report can
// address them by position. A non-blank observation takes precedence over the slip's instruction
// list. It relies on m_observacao from the title filled last, so it belongs after that filling.
QStringList TPreencheTituloBoleto::LinhasInstrucaoBoleto(const TgbTitulo &gbBoleto) const
{
    QStringList linhas;
    if (!m_observacao.trimmed().isEmpty()) {
        QString resto = m_observacao;
        // Full stops, not line breaks, divide the observation, so the breaks are dropped before
        // cutting.
        resto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (int i = 0; i < 8; ++i) {
            const int ponto = resto.indexOf(QLatin1Char('.'));
            if (ponto < 0)
                break;
            // Each line keeps its full stop. Trimming comes before the cut so that the blank after
            // the previous sentence does not use up one of the 70 characters. "Nao aceitar cheque.
            // Cobrar juros." gives two lines; a rest without a stop ends the loop.
            linhas << resto.left(ponto + 1).trimmed().left(70);
            resto.remove(0, ponto + 1);
        }
    } else {
        for (int i = 0; i < 8 && i < gbBoleto.Instrucoes.size(); ++i)
            linhas << gbBoleto.Instrucoes.at(i).left(70);
    }
    while (linhas.size() < 8)
        linhas << QString();
    return linhas;
}

// Reads the row the dataset stands on and does not move it. The bank, correspondent, slip number,
// value option, billing method and interest method must already be in the members. Besides the
// slip, it leaves its results in members such as LinhaDigitavel and LinhasInstrucao, which the
// next title overwrites.
void TPreencheTituloBoleto::PreencheTituloBoleto(TDataSet *t, TgbTitulo &b)
{
    // Every title starts from the slip's defaults, so nothing of an earlier title (guarantor,
    // species, abatement or interest dates) reaches this one.
    {
        TgbTitulo padrao;
        b.Assign(padrao);
        // These are cleared one by one as well, so their reset does not depend on which fields
        // Assign copies.
        b.DataJuliana.clear();
        b.ChaveASBACE.clear();
        b.Cedente->IdentificacaoEmpresa.clear();
        b.Cedente->CodigoEmpresaBanco.clear();
        TgbContaBancaria &c = b.Cedente->ContaBancaria;
        c.BancoCorrespondente.clear();
        c.CodigoAgenciaCorrespondente.clear();
        c.DigitoAgenciaCorrespondente.clear();
        c.NumeroContaCorrespondente.clear();
        c.DigitoContaCorrespondente.clear();
        c.CIP.clear();
        c.BoletoResponsabilidade.clear();
        c.ImprimirDigitoBoleto = 0;
        c.NossoNumeroRegraPadrao = 0;
    }
    // This code selects the rules below, while the engine's module is chosen from the row's own
    // codigo_banco in step 4. A code that is not a number becomes 0 and follows the general
    // branches.
    const int banco = Codigo_Banco.toInt();
    TgbCedente &ced = b.Cedente;
    TgbContaBancaria &conta = ced.ContaBancaria;
    // A title without an observation must not print the text of the one before it.
    m_observacao.clear();

    // 1 to 3
    ObservacaoValorAbatimento = false;
    // A place of payment stored with the title wins; otherwise bank 341 has its fixed sentence and
    // the other banks get the row's cidade.
    if (!nulo(t, QStringLiteral("local_pagamento")))
        b.LocalPagamento = texto(t, QStringLiteral("local_pagamento"));
    else if (banco == 341)
        b.LocalPagamento = QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    else
        b.LocalPagamento = texto(t, QStringLiteral("cidade"));
    ced.LinhaDigitavelRecibPagador = texto(t, QStringLiteral("linha_digitavel_recib_pagador"));
    b.DataVencimento = data(t, QStringLiteral("DATA_VENCIMENTO"));
    b.DataJuliana = texto(t, QStringLiteral("vencimento_juliano"));
    b.Parcela = texto(t, QStringLiteral("parcela"));
    b.TipoIdentificadorBoleto = inteiro(t, QStringLiteral("TIPO_IDENTIFICADOR_BOLETO"));
    b.CobrancaRegistrada = inteiro(t, QStringLiteral("COBRANCA_REGISTRADA"));

    // 4. Banks 107 and 741 use the engine's module of bank 237.
    const int codigoLinha = inteiro(t, QStringLiteral("codigo_banco"));
    conta.Banco.SetCodigo(codigoLinha == 107 || codigoLinha == 741 ? QStringLiteral("237") : QString::number(codigoLinha));

    // 5 to 9. Beneficiary.
    ced.Nome = !texto(t, QStringLiteral("nome_cedente")).isEmpty() ? texto(t, QStringLiteral("nome_cedente"))
                                                                    : Q_DadosCedente->FieldByName(QStringLiteral("CEDENTE"))->AsString();
    // Bank 604 takes the beneficiary's name from its own column, replacing whichever name was
    // chosen above.
    if (banco == 604)
        ced.Nome = texto(t, QStringLiteral("nome_beneficiario"));
    if (inteiro(t, QStringLiteral("IMPRIME_ENDERECO_CEDENTE")) == 1)
        ced.EnderecoCedente = texto(t, QStringLiteral("ENDERECO_CEDENTE"));
    ced.IdentificacaoEmpresa = texto(t, QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
    ced.CodigoEmpresaBanco = texto(t, QStringLiteral("CODIGO_EMPRESA_BANCO"));
    const QString codigoCedente = texto(t, QStringLiteral("CODIGO_CEDENTE"));
    // Bank 707 has its own columns for code, digit and agreement. Bank 224 shares only the
    // agreement column with it and uses the ordinary code and digit.
    if (banco == 707) {
        ced.CodigoCedente = codigoNumerico(texto(t, QStringLiteral("CODIGO_CEDENTE_DAYCOVAL")), 9);
        ced.DigitoCodigoCedente = texto(t, QStringLiteral("DIGITO_CEDENTE_DAYCOVAL"));
        ced.CodigoConvenio = texto(t, QStringLiteral("OPERACAO_DAYCOVAL"));
    } else if (banco == 224) {
        ced.CodigoCedente = codigoNumerico(codigoCedente, 9);
        ced.DigitoCodigoCedente = texto(t, QStringLiteral("DIGITO_CEDENTE"));
        ced.CodigoConvenio = texto(t, QStringLiteral("OPERACAO_DAYCOVAL"));
    } else {
        // Bank 33 pads a code of up to seven characters to seven, and everything else goes to
        // nine: "12345" becomes "0012345" for bank 33 and "000012345" for another bank.
        ced.CodigoCedente = codigoNumerico(codigoCedente, banco == 33 && codigoCedente.size() <= 7 ? 7 : 9);
        ced.DigitoCodigoCedente = texto(t, QStringLiteral("DIGITO_CEDENTE"));
        ced.CodigoConvenio = texto(t, QStringLiteral("CODIGO_EMPRESA_BANCO"));
    }
    // Measured on the text as stored, because CodigoCedente was padded to nine digits above and
    // would no longer show the original length.
    ced.Cedente7posicoes = banco == 104 && codigoCedente.size() == 7;

    // 10 to 13. Account.
    conta.NumeroConta = texto(t, QStringLiteral("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = texto(t, QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = texto(t, QStringLiteral("TIPO_CONTA"));
    // An empty corr means there is no correspondent bank; the steps on address, observation and
    // extra lines all decide by it.
    const QString corr = Banco_Correspondente.isNull() || !Banco_Correspondente.isValid() ? QString()
                                                                                           : TextoDoValor(Banco_Correspondente);
    conta.BancoCorrespondente = corr;
    conta.UsoBanco = texto(t, QStringLiteral("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = inteiro(t, QStringLiteral("imprime_digito_verificador"));
    conta.CIP = texto(t, QStringLiteral("CIP"));
    conta.NossoNumeroRegraPadrao = inteiro(t, QStringLiteral("NOSSO_NUMERO_REGRA_PADRAO"));
    // A null responsibility counts as "B".
    conta.BoletoResponsabilidade = nulo(t, QStringLiteral("boleto_responsabilidade")) ? QStringLiteral("B")
                                                                                       : texto(t, QStringLiteral("boleto_responsabilidade"));
    b.AceiteDocumento = texto(t, QStringLiteral("aceite_cobranca")) == QLatin1String("S") ? adSim : adNao;
    // Replaces the agreement set with the beneficiary's code, so it has to come after that choice.
    if (banco == 246 || banco == 643)
        ced.CodigoConvenio = texto(t, QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"));
    if (banco == 453) {
        // The contract is cut from fixed positions of the identification: two characters of type
        // from the fifth, seven of number, one of digit. "ABCD1234567890" gives "12", "3456789"
        // and "0"; a shorter text leaves the later parts short or empty.
        const QString id = texto(t, QStringLiteral("identificacao_empresa_cobranca"));
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }

    // 14 and 15. Beneficiary address.
    if (corr == QLatin1String("320")) {
        // Under correspondent 320 the beneficiary's full name, number and address come from the
        // issuing company's row, not from the title's row.
        TQuery *e = Q_DadosCedente;
        ced.RazaoSocial = e->FieldByName(QStringLiteral("CEDENTE"))->AsString();
        ced.NumeroCPFCGC = Numero15Digitos(e->FieldByName(QStringLiteral("cgc"))->AsString());
        ced.Endereco->Rua = e->FieldByName(QStringLiteral("endereco"))->AsString();
        ced.Endereco->CEP = e->FieldByName(QStringLiteral("cep"))->AsString().left(8);
        ced.Endereco->Bairro = e->FieldByName(QStringLiteral("bairro"))->AsString();
        ced.Endereco->Cidade = e->FieldByName(QStringLiteral("cidade"))->AsString();
        ced.Endereco->Estado = e->FieldByName(QStringLiteral("uf"))->AsString().left(2);
    }
    // Decided by the engine's bank code, not by Codigo_Banco. Coming after the correspondent's
    // block, it replaces the street set there when both apply.
    if (conta.Banco.Codigo() == QLatin1String("399") && inteiro(t, QStringLiteral("COBRANCA_REGISTRADA")) == 0) {
        ced.Endereco->Rua = texto(t, QStringLiteral("endereco_cedente"));
        ced.Endereco->Complemento = texto(t, QStringLiteral("complemento_cedente"));
    }

    // 16. Agencies.
    if (Q_AgenciaBoleto->Active() && !Q_AgenciaBoleto->IsEmpty()) {
        TQuery *a = Q_AgenciaBoleto;
        auto col = [a](const char *nome) { return a->FieldByName(QString::fromLatin1(nome))->AsString(); };
        conta.CodigoAgencia = col("CODIGO_AGENCIA_DEFAULT");
        conta.DigitoAgencia = col("DIGITO_AGENCIA_DEFAULT");
        conta.CodigoAgenciaCorrespondente = col("CODIGO_AGENCIA_CORRESPONDENTE");
        conta.DigitoAgenciaCorrespondente = col("DIGITO_AGENCIA_CORRESPONDENTE");
        conta.NumeroContaCorrespondente = col("NUMERO_CONTA_CORRESPONDENTE");
        conta.DigitoContaCorrespondente = col("DIGITO_CONTA_CORRESPONDENTE");
        conta.PostoAgencia = col("POSTO_AGENCIA");
        V_PostoAgencia = conta.PostoAgencia;
        // Six values in a fixed order joined by bars. Empty columns keep their place, so agency
        // 1234 with digit 5 and no correspondent gives "1234|5||||".
        V_DadosAgenciaBoleto = QStringList{col("CODIGO_AGENCIA_DEFAULT"), col("DIGITO_AGENCIA_DEFAULT"),
                                           col("CODIGO_AGENCIA_CORRESPONDENTE"), col("DIGITO_AGENCIA_CORRESPONDENTE"),
                                           col("NUMERO_CONTA_CORRESPONDENTE"), col("DIGITO_CONTA_CORRESPONDENTE")}
                                   .join(QLatin1Char('|'));
    }
    // Closing it makes sure the next title cannot take over these agencies: unless
    // AbrirAgenciaBoleto is called again, the block above is skipped.
    Q_AgenciaBoleto->Close();

    // 17 to 19.
    b.DataDocumento = data(t, QStringLiteral("DATA_EMISSAO"));
    b.NumeroDocumento = NomeArquivoValido(texto(t, QStringLiteral("NUMERO_TITULO")));
    b.DataProcessamento = QDate::currentDate();
    // The number is not read from the row; it must have been set for this title before the call,
    // because the bar code is calculated from the finished slip.
    b.NossoNumero = NumeroBoletoTitulo;
    const int registrada = inteiro(t, QStringLiteral("COBRANCA_REGISTRADA"));
    const int tipoCarteira = inteiro(t, QStringLiteral("TIPO_COBRANCA_CARTEIRA"));
    // Even a stored print portfolio gives way for bank 741, and for bank 399 when the portfolio
    // type is 0. Bank 399 with type 1 prints the stored value. Without a stored one, bank 399 goes
    // by registration alone and the type no longer counts.
    if (!nulo(t, QStringLiteral("carteira_impressao"))) {
        if (banco == 741)
            b.Carteira = QStringLiteral("19");
        else if (banco == 399 && registrada == 1 && tipoCarteira == 0)
            b.Carteira = QStringLiteral("CSB");
        else if (banco == 399 && registrada == 0 && tipoCarteira == 0)
            b.Carteira = QStringLiteral("CNR");
        else
            b.Carteira = texto(t, QStringLiteral("carteira_impressao"));
    } else if (banco == 453) {
        b.Carteira = QStringLiteral("CS-46");
    } else if (banco == 422 && Metodo_Faturamento == QLatin1String("METODO_H")) {
        b.Carteira = QStringLiteral("02");
    } else if (banco == 399) {
        b.Carteira = registrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    } else if (banco == 741) {
        b.Carteira = QStringLiteral("19");
    } else {
        // With no rule for the bank and no print portfolio, the title's ordinary portfolio is
        // used.
        b.Carteira = texto(t, QStringLiteral("CARTEIRA"));
    }
    const double valorTitulo = numero(t, QStringLiteral("VALOR"));
    b.ValorDocumento = valorTitulo;

    // 20 and 21. Discounts and interest (interest as an amount or as a percentage a day).
    const bool metodoCHE = Metodo_Faturamento == QLatin1String("METODO_C") || Metodo_Faturamento == QLatin1String("METODO_H")
                           || Metodo_Faturamento == QLatin1String("METODO_E");
    // Option 2 charges an amount that step 26 declares already updated with interest, fine and
    // deductions, so neither discount nor daily interest is put on the slip again.
    if (OpcaoValor != 2) {
        if (metodoCHE) {
            // Methods C, H and E show the discount as an abatement, and only E gives it a date;
            // the other methods use the discount fields with their date.
            b.ValorAbatimento = numero(t, QStringLiteral("VALOR_DESCONTO"));
            if (Metodo_Faturamento == QLatin1String("METODO_E"))
                b.DataAbatimento = data(t, QStringLiteral("DATA_DESCONTO"));
        } else {
            b.DataDesconto = data(t, QStringLiteral("DATA_DESCONTO"));
            b.ValorDesconto = numero(t, QStringLiteral("VALOR_DESCONTO"));
        }
        const double mora = numero(t, QStringLiteral("MORA_DIARIA"));
        // Under interest method C the column is a percentage: 0.2 on a title of 1000 gives 2.00 a
        // day. Under the others it is already the daily amount.
        b.ValorMoraJuros = Calculo_Mora == QLatin1String("METODO_C") ? valorTitulo * mora / 100 : mora;
    }

    // 22 and 23. Observation.
    b.GeraObsevacaoPadraoVariaveis = 0;
    b.Instrucoes.clear();
    Q_Observacao_Banco->Close();
    // With a correspondent bank, that bank's observation is looked up instead of the title's bank;
    // an account with its own text still prevails over both.
    Q_Observacao_Banco->ParamByName(QStringLiteral("BANCO"))->SetAsInteger(corr.isEmpty() ? banco : corr.toInt());
    Q_Observacao_Banco->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetValue(campo(t, QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    Q_Observacao_Banco->Open();
    bool temObservacao = false;
    V_ObservacaoBoleto.clear();
    if (!Q_Observacao_Banco->IsEmpty()) {
        TField *obs = Q_Observacao_Banco->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"));
        if (!obs->IsNull()) {
            // Step 25 adds some lines only when this is false. Only a null observation counts as
            // missing; an empty text counts as present.
            temObservacao = true;
            // A blank line sets the observation apart, except under correspondent 320.
            if (corr != QLatin1String("320"))
                b.Instrucoes << QStringLiteral("  ");
            b.GeraObsevacaoPadraoVariaveis = Q_Observacao_Banco->FieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"))->AsInteger();
            // The flag has to be read first, since it decides between sentences and bare values.
            // The result is kept in m_observacao because LinhasInstrucaoBoleto cuts its lines from
            // it.
            m_observacao = MontaObservacaoBoleto(obs->AsString(), t, OpcaoValor, b.GeraObsevacaoPadraoVariaveis);
            b.Instrucoes << m_observacao;
        }
        // Keeps the text as stored, with its placeholders, unlike m_observacao.
        V_ObservacaoBoleto = obs->AsString();
    }
    Q_Observacao_Banco->Close();

    // 24. Species.
    const QString especie = texto(t, QStringLiteral("especie_boleto")).trimmed();
    // Other species leave the slip's default from the reset; step 25 can still change the species
    // to an invoice.
    if (especie == QLatin1String("DM"))
        b.EspecieDocumento = edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        b.EspecieDocumento = edDuplicataMercantialIndicacao;

    // 25. Extra lines of the billing methods.
    const QString multa = texto(t, QStringLiteral("MULTA"));
    if (Metodo_Faturamento == QLatin1String("METODO_B") && inteiro(t, QStringLiteral("EMPRESA_LOCAL")) == 1) {
        // The limit itself belongs to the longer term: 300.00 gives 20 days and 300.01 gives 5.
        b.Instrucoes << QStringLiteral("  ")
                     << (valorTitulo > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                           : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << QStringLiteral("  ")
                     << QStringLiteral("C.N.P.J./CEDENTE - ") + Q_DadosCedente->FieldByName(QStringLiteral("CGC"))->AsString()
                     << QStringLiteral("  ");
        if (!temObservacao)
            b.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        b.Instrucoes << QStringLiteral("(") + texto(t, QStringLiteral("codigo_cliente_representante")) + QStringLiteral(") (NF: ")
                            + QString::number(qlonglong(numero(t, QStringLiteral("nota_saida")))) + QStringLiteral(")");
    } else if (Metodo_Faturamento == QLatin1String("METODO_E") && !temObservacao) {
        // This branch is reached only without an observation, so these standard sentences never
        // join a bank's or account's own text.
        if (banco == 453) {
            b.EspecieDocumento = edFatura;
            if (OpcaoValor != 2)
                b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
            b.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (corr != QLatin1String("320")) {
            b.EspecieDocumento = edFatura;
            // Bank 1 gets the invoice species but none of the sentences.
            if (banco != 1) {
                if (OpcaoValor != 2)
                    b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
                b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***")
                             << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (Metodo_Faturamento == QLatin1String("METODO_H") && banco == 107) {
        b.EspecieDocumento = edFatura;
        if (OpcaoValor != 2)
            b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") + agrupado(valorTitulo * numero(t, QStringLiteral("MULTA")))
                                + QStringLiteral(" diários, referentes a mora.");
        b.Instrucoes << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }

    // 26.
    if (OpcaoValor == 2)
        b.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
                     << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");

    // 27. Payer.
    b.Sacado->Nome = texto(t, QStringLiteral("NOME_CLIENTE"));
    // Anything but "F", an empty type included, is treated as a company, whose number goes through
    // Numero15Digitos; a person's number is passed on as stored.
    if (texto(t, QStringLiteral("TIPO_INSCRICAO")) != QLatin1String("F")) {
        b.Sacado->TipoInscricao = tiPessoaJuridica;
        b.Sacado->NumeroCPFCGC = Numero15Digitos(texto(t, QStringLiteral("CNPJ_CLIENTE")));
    } else {
        b.Sacado->TipoInscricao = tiPessoaFisica;
        b.Sacado->NumeroCPFCGC = texto(t, QStringLiteral("CNPJ_CLIENTE"));
    }
    b.Sacado->Endereco->Rua = texto(t, QStringLiteral("ENDERECO"));
    b.Sacado->Endereco->CEP = texto(t, QStringLiteral("CEP")).left(8);
    b.Sacado->Endereco->Bairro = texto(t, QStringLiteral("BAIRRO"));
    b.Sacado->Endereco->Cidade = texto(t, QStringLiteral("CIDADE"));
    b.Sacado->Endereco->Estado = texto(t, QStringLiteral("UF")).left(2);

    // 28 to 30.
    const bool abatimentoNoBoleto = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                    && Q_Parametros->FieldByName(QStringLiteral("desconto_abatimento_boleto"))->AsInteger() == 1;
    // The abatement is shown once at most: the field is zero when the company's parameter is off,
    // or when the observation had the abatement placeholder. That is why the observation has to be
    // built before this step.
    b.DescontoAbatimento = !abatimentoNoBoleto || ObservacaoValorAbatimento ? 0 : numero(t, QStringLiteral("desconto_abatimento"));
    // A correspondent bank always brings the guarantor onto the slip, whatever the title's flag
    // says; without either, the guarantor keeps the defaults of the reset.
    if ((!Banco_Correspondente.isNull() && Banco_Correspondente.isValid())
        || inteiro(t, QStringLiteral("imprime_sacador_avalista")) == 1) {
        b.SacadoAvalista->Nome = texto(t, QStringLiteral("sacador_avalista"));
        b.SacadoAvalista->NumeroCPFCGC = FormataCNPJAvalista(texto(t, QStringLiteral("Sacador_Avalista_CNPJ")));
    }
    // When the parameters are closed or have no row, the slip keeps its default for the delivery
    // receipt.
    if (Q_ParametrosFinanceiro->Active() && !Q_ParametrosFinanceiro->IsEmpty())
        b.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro->FieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"))->AsInteger() == 1 ? aSim : aNao;

    // 31.
    LinhaDigitavel = b.CodigoBarra().LinhaDigitavel();
    LocalPagamento = b.LocalPagamento.left(70);
    // Taken at the very end because it needs the finished observation or, when that is blank, the
    // complete instruction list with the lines of steps 25 and 26.
    LinhasInstrucao = LinhasInstrucaoBoleto(b);
}
