#include "finance/receipts/U_Recebimento_Titulo_Banco.h"

#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"

namespace recebimento {

void atualizaValor(LinhaRecebimento &l, bool brutoDigitado)
{
    if (brutoDigitado)
        l.liquido = l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
    else
        l.bruto = l.liquido - l.acrescimo1 - l.acrescimo2 + l.desconto1 + l.desconto2;
}

QString faltaConta(const LinhaRecebimento &l)
{
    auto vazia = [](const QVariant &conta) { return conta.isNull() || conta.toString().trimmed().isEmpty() || conta.toString().trimmed() == QLatin1String("0"); };
    const struct {
        double valor;
        const QVariant &conta;
        const char *mensagem;
    } partes[] = {
        {l.acrescimo1, l.contaCa1, "Falta Conta Acréscimo 1 !"},
        {l.acrescimo2, l.contaCa2, "Falta Conta Acréscimo 2 !"},
        {l.desconto1, l.contaCd1, "Falta Conta Desconto 1 !"},
        {l.desconto2, l.contaCd2, "Falta Conta Desconto 2 !"},
    };
    for (const auto &p : partes)
        if (p.valor > 0 && vazia(p.conta))
            return QString::fromUtf8(p.mensagem);
    return QString();
}

QVariant contaDeposito(const QString &numero, const QVariant &tipoBaixa, const QVariant &local)
{
    const bool daEmpresa = ValorConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    auto q = consulta(QStringLiteral("SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) FROM NOVRA_FIN.CONTA_CORRENTE C "
                                     "JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                     "JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
                                     "WHERE C.NUMERO_CONTA = :NUMERO AND C.ATIVA = 'S' "
                                     "AND novra_fin.pkg_tipo_baixa.permissao_conta_corrente(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1 "
                                     "AND (:DA_EMPRESA = 0 OR C.CODIGO_EMPRESA = :LOCAL OR C.CODIGO_EMPRESA IN "
                                     "(SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))"),
                      {{QStringLiteral("NUMERO"), numero.trimmed()},
                       {QStringLiteral("TIPO"), tipoBaixa},
                       {QStringLiteral("LOCAL"), local},
                       {QStringLiteral("DA_EMPRESA"), daEmpresa ? 1 : 0}});
    q->Open();
    return q->Fields(0)->Value();
}

QString mensagemContaInvalida() { return QStringLiteral("Número de Conta Corrente Inválido !"); }

bool documentoRepetido(const QVariant &conta, const QString &documento, const QString &especie)
{
    if (ValorConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() != 1)
        return false;
    auto q = consulta(QStringLiteral("SELECT COUNT(*) FROM novra_fin.movimento_bancario WHERE sequencial_conta_corrente = :CONTA "
                                     "AND documento = :DOCUMENTO AND codigo_especie_movimento = :ESPECIE"),
                      {{QStringLiteral("CONTA"), conta}, {QStringLiteral("DOCUMENTO"), documento.trimmed()}, {QStringLiteral("ESPECIE"), especie.trimmed()}});
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

QString mensagemDocumentoRepetido() { return QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"); }

QVariant movimentoSequencial()
{
    if (ValorConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() != 1)
        return QVariant();
    return ProximoSequencial(QStringLiteral("novra_fin.sq_movimento_bancario"));
}

QString faltaDados(const Deposito &d)
{
    if (d.conta.isNull() || d.especie.trimmed().isEmpty() || !d.data.isValid() || d.historico.isNull() || d.historico.toString().trimmed().isEmpty())
        return QStringLiteral("Falta Dados !");
    return QString();
}

QVariant gravaDeposito(const Deposito &d)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("DEPOSITO"));
    const QVariant movimento = d.movimento.isNull() ? QVariant(ProximoSequencial(QStringLiteral("novra_fin.sq_movimento_bancario"))) : d.movimento;
    const QDateTime dia(d.data, QTime(0, 0));
    // The movement's company is that of the last title of the list, as the screen's insert hook
    // leaves it.
    consulta(QStringLiteral("INSERT INTO NOVRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
                            "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA) "
                            "SELECT :MOVIMENTO, :CONTA, TRUNC(:DATA), :HISTORICO, :ESPECIE, :DOCUMENTO, 'R', "
                            "(SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM NOVRA_FIN.WORK_RECEBIMENTO), "
                            "(SELECT MAX(T.CODIGO_EMPRESA) FROM NOVRA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = "
                            "(SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.WORK_RECEBIMENTO)) FROM DUAL"),
             {{QStringLiteral("MOVIMENTO"), movimento},
              {QStringLiteral("CONTA"), d.conta},
              {QStringLiteral("DATA"), dia},
              {QStringLiteral("HISTORICO"), d.historico.toInt()},
              {QStringLiteral("ESPECIE"), d.especie.trimmed()},
              {QStringLiteral("DOCUMENTO"), d.documento.trimmed()}})
        ->ExecSQL();
    consulta(QStringLiteral("UPDATE NOVRA_FIN.WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO, DATA = TRUNC(:DATA)"),
             {{QStringLiteral("MOVIMENTO"), movimento}, {QStringLiteral("DATA"), dia}})
        ->ExecSQL();
    auto linhas = consulta(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
                                          "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, "
                                          "CONTA_DESCONTO1, CONTA_DESCONTO2 FROM NOVRA_FIN.WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    linhas->Open();
    auto insere = NovaConsulta(QStringLiteral(
        "INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
        "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2) "
        "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, "
        ":ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)"));
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        for (int i = 0; i < linhas->FieldCount(); ++i)
            insere->ParamByName(linhas->Fields(i)->FieldName())->SetValue(linhas->Fields(i)->Value());
        insere->ExecSQL();
    }
    unidade.confirma();
    return movimento;
}

}  // namespace recebimento
