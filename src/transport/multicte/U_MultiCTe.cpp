/*
 * Shows one load list with its invoices and ties it to the TMS: it builds the SQL, the datasets
 * and the window, makes the SOAP calls and records their outcome. FSequencialRomaneio picks the
 * load list; FormShow hands over to B_LocalizaClick, which reads the data again and sets the
 * buttons from it. ExecutaComando wraps a command: it blocks a second one, runs it, prints its
 * error, asks for the load's situation and reads the window again. ConfereRetorno judges a reply
 * with RetornoAceito, writes the log row and then throws on a refusal. The integration rows go
 * through two cached datasets, inside gravaEmTransacao when several steps must succeed together.
 */
#include "transport/multicte/U_MultiCTe.h"

#include "incoming/ImportacaoCteAutomatica.h"
#include "incoming/U_Nota_Entrada_Manager.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"
#include "transport/cargas/Cargas.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

// Holds a plain pointer that the destructor sets back to null when it points to the form being
// destroyed, so a later null test does not find a dead window.
TF_MultiCTe *F_MultiCTe = nullptr;

namespace multicte {

// These spellings are also keys: GravaLogIntegracao looks the operation up in INTEGRACAO_RECURSO
// by this name, ignoring case. A changed spelling finds no resource and turns the log row into an
// error line in the window. The switch has no default, so a value it does not list falls through
// to the null string.
QString NomeOperacao(OperacaoTMS operacao)
{
    switch (operacao) {
    case OperacaoTMS::AdicionarCarga: return QStringLiteral("AdicionarCarga");
    case OperacaoTMS::EnviarArquivoXMLNFe: return QStringLiteral("EnviarArquivoXMLNFe");
    case OperacaoTMS::IntegrarNotasFiscais: return QStringLiteral("IntegrarNotasFiscais");
    case OperacaoTMS::BuscarCTesPorCarga: return QStringLiteral("BuscarCTesPorCarga");
    case OperacaoTMS::BuscarMDFesPorCarga: return QStringLiteral("BuscarMDFesPorCarga");
    case OperacaoTMS::BuscarSituacaoCarga: return QStringLiteral("BuscarSituacaoCarga");
    case OperacaoTMS::SolicitarCancelamentoDaCarga: return QStringLiteral("SolicitarCancelamentoDaCarga");
    case OperacaoTMS::ConsultarDetalhesCancelamentoDaCarga: return QStringLiteral("ConsultarDetalhesCancelamentoDaCarga");
    }
    return QString();
}

// Which codes count as accepted depends on the operation. Code 0 passes for EnviarArquivoXMLNFe
// and the three searches but is refused for AdicionarCarga, IntegrarNotasFiscais and the two
// cancellation calls. Code 500 passes for the three sending operations alone, and 404 is refused
// by all. A new operation needs its own case here, or the final false refuses each of its replies.
static bool codigoNaFaixa(OperacaoTMS operacao, int codigo)
{
    switch (operacao) {
    case OperacaoTMS::AdicionarCarga:
    case OperacaoTMS::IntegrarNotasFiscais: return (codigo >= 200 && codigo <= 299) || codigo == 500;
    case OperacaoTMS::EnviarArquivoXMLNFe: return (codigo >= 0 && codigo <= 299) || codigo == 500;
    case OperacaoTMS::BuscarCTesPorCarga:
    case OperacaoTMS::BuscarMDFesPorCarga:
    case OperacaoTMS::BuscarSituacaoCarga: return codigo >= 0 && codigo <= 299;
    case OperacaoTMS::SolicitarCancelamentoDaCarga:
    case OperacaoTMS::ConsultarDetalhesCancelamentoDaCarga: return codigo >= 200 && codigo <= 299;
    }
    return false;
}

bool RetornoAceito(OperacaoTMS operacao, const RetornoTMS &retorno) { return codigoNaFaixa(operacao, retorno.codigo); }

// Becomes the text of the exception ConfereRetorno throws, which ExecutaComando prints in red in
// the log. Code 300 with message "X" gives "Código Retorno: 300 Mensagem: X".
QString TextoRecusa(const RetornoTMS &retorno)
{
    return QStringLiteral("Código Retorno: ") + QString::number(retorno.codigo) + QStringLiteral(" Mensagem: ") + retorno.mensagem;
}

// The keys follow the spelling nomeSituacao gets from the service's enumeration and stores in
// SITUACAO_CARGA_MULTICTE, "PendeciaDocumentos" included; the lookup is case-sensitive, so
// correcting a key would lose its match. An unknown or empty situation gives "Aguardando Envio",
// which is how a load list with no integration row reads on screen.
QString DescricaoSituacaoCarga(const QString &situacao)
{
    static const QHash<QString, QString> textos{
        {QStringLiteral("NaLogistica"), QStringLiteral("Na Logística")},
        {QStringLiteral("CalculoFrete"), QStringLiteral("Cálculo de Frete")},
        {QStringLiteral("AgTransportador"), QStringLiteral("Aguardando Transportador")},
        {QStringLiteral("AgNFe"), QStringLiteral("Aguardando NFe")},
        {QStringLiteral("PendeciaDocumentos"), QStringLiteral("Pendência de Documentos")},
        {QStringLiteral("AgImpressaoDocumentos"), QStringLiteral("Aguardando Impressão dos Documentos")},
        {QStringLiteral("ProntoTransporte"), QStringLiteral("Pronto para Transporte")},
        {QStringLiteral("EmTransporte"), QStringLiteral("Em Transporte")},
        {QStringLiteral("LiberadoPagamento"), QStringLiteral("Liberado para Pagamento")},
        {QStringLiteral("Encerrada"), QStringLiteral("Encerrada")},
        {QStringLiteral("Cancelada"), QStringLiteral("Cancelada")},
        {QStringLiteral("AgIntegracao"), QStringLiteral("Aguardando Integração")},
        {QStringLiteral("EmTransbordo"), QStringLiteral("Em Transbordo")},
        {QStringLiteral("Anulada"), QStringLiteral("Anulada")},
        {QStringLiteral("Todas"), QStringLiteral("Todas")},
        {QStringLiteral("PermiteCTeManual"), QStringLiteral("Permite CTe Manual")},
        {QStringLiteral("Nova"), QStringLiteral("Nova")},
    };
    return textos.value(situacao, QStringLiteral("Aguardando Envio"));
}

// Returns the warning to show, or a null string when there is nothing to warn about. An https
// address passes at once. A plain http one passes when two things hold together: the host is the
// local machine and the setting tms/http_loopback is on. An address with no scheme meets neither
// test, so it is warned about too.
QString AvisoEndereco(const QString &endereco)
{
    const QUrl url(endereco);
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return QString();
    const QString host = url.host().toLower();
    // The anchors make the whole host match: a longer name that merely begins with 127 and three
    // numbers is not taken for the local machine. QUrl gives an IPv6 host without its brackets,
    // hence the bare ::1 in the comparison below.
    static const QRegularExpression ipv4(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    const bool loopback = host == QLatin1String("localhost") || host == QLatin1String("::1") || ipv4.match(host).hasMatch();
    if (esquema == QLatin1String("http") && loopback && sys::setting(QStringLiteral("tms/http_loopback")).toBool())
        return QString();
    // RemoveUserInfo drops a user name and password written inside the address, so the warning can
    // be shown in the log panel without them.
    return QStringLiteral("Atenção! O endereço do TMS (%1) não usa https://: o token de integração segue sem criptografia.").arg(url.toString(QUrl::RemoveUserInfo));
}

// Tries the day-first formats from the fullest to the shortest, then ISO. fromString must consume
// the whole text, so a value with hours and minutes fails the first format and matches the second,
// with zero seconds; a bare day matches the third and gets midnight. Blank text, or text in none
// of these forms, comes back as an invalid QDateTime, so a caller has to test isValid.
QDateTime LeDataHoraTMS(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return t.isEmpty() ? QDateTime() : QDateTime::fromString(t, Qt::ISODate);
}

}  // namespace multicte

using namespace multicte;

namespace {

// The load situation's decoding in SQL, from the one table of texts.
QString sqlDescricaoSituacao(const QString &coluna)
{
    // This list has to hold the same names as the keys of DescricaoSituacaoCarga. A name left out
    // here falls to the ELSE text in the query although the C++ side decodes it; a name added here
    // alone gets its own WHEN with the default text.
    static const char *const nomes[] = {"NaLogistica",    "CalculoFrete", "AgTransportador", "AgNFe",        "PendeciaDocumentos",
                                        "AgImpressaoDocumentos", "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada",
                                        "Cancelada",      "AgIntegracao", "EmTransbordo",    "Anulada",      "Todas",
                                        "PermiteCTeManual", "Nova"};
    // Builds a simple CASE such as CASE RM.X WHEN 'AgNFe' THEN 'Aguardando NFe' ... END. The texts
    // go between single quotes as they are, so a text with an apostrophe in the table would end
    // the SQL literal early and break the query.
    QString sql = QStringLiteral("CASE ") + coluna;
    for (const char *n : nomes)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(n), DescricaoSituacaoCarga(QLatin1String(n)));
    // A null column equals no WHEN in a simple CASE, so a load list without an integration row
    // reaches this ELSE and reads the same as an unknown situation.
    return sql + QStringLiteral(" ELSE '") + DescricaoSituacaoCarga(QString()) + QStringLiteral("' END");
}

// The live integration row of the load list: the newest one not cancelled.
const char *kRomaneioVivo = "SELECT MAX(RV.ID_ROMANEIO_MULTICTE) FROM NOVRA_VEN.ROMANEIO_MULTICTE RV\n"
                            "                  WHERE RV.SEQUENCIAL_ROMANEIO = %1 AND NVL(RV.SITUACAO_CANCELAMENTO, 'X') <> 'C'";

// Gives at most one integration row per load list, since the join takes the single id that
// kRomaneioVivo returns; being a left join, it keeps the load list when there is none. Oracle
// treats null as empty when joining text, so MDF-e number 12 and series 1 show as "12 - 1", and no
// MDF-e shows as " - ". Both placeholders are filled in one arg call, so text put in for the first
// is not searched again for the second.
QString sqlRomaneio()
{
    return QStringLiteral(
               "SELECT RO.SEQUENCIAL_ROMANEIO, RO.CODIGO_EMPRESA, RO.SEQUENCIAL_TRANSPORTADORA, TR.RAZAO_SOCIAL,\n"
               "       REPLACE(RO.PLACA_VEICULO, ' ', '') PLACA_VEICULO, RO.PLACA_CARRETA, RO.PLACA_CARRETA2,\n"
               "       NVL(TR.UF_PLACA, RO.UF_PLACA) UF_PLACA, CASE WHEN RO.TIPO_TRANSPORTE = 'PR' THEN 0 ELSE 1 END TIPO_TRANSPORTE,\n"
               "       TOT.CODIGO_INTEGRACAO_MULTICTE TIPO_OPERACAO, TOT.DESCRICAO DESCRICAO_TIPO_OPERACAO,\n"
               "       RM.MDFE_NUMERO, RM.MDFE_SERIE, RM.MDFE_SITUACAO,\n"
               "       CASE RM.MDFE_SITUACAO WHEN 'D' THEN 'Digitação' WHEN 'A' THEN 'Autorizada' WHEN 'G' THEN 'Denegada'\n"
               "            WHEN 'C' THEN 'Cancelada' WHEN 'E' THEN 'Encerrada' WHEN 'P' THEN 'Processamento' ELSE 'Não Emitido' END MDFE_DESCRICAO_SITUACAO,\n"
               "       NVL(TO_CHAR(RM.MDFE_NUMERO), '') || ' - ' || NVL(TO_CHAR(RM.MDFE_SERIE), '') MDFE_DESCRICAO_NUMERO,\n"
               "       NVL(TO_CHAR(TR.SEQUENCIAL_TRANSPORTADORA), '') || ' - ' || NVL(TR.RAZAO_SOCIAL, '') DESCRICAO_TRANSPORTADOR,\n"
               "       RM.PROTOCOLO_INTEGRACAO, RM.SITUACAO_CANCELAMENTO, RM.ID_ROMANEIO_MULTICTE, RM.SITUACAO_CARGA_MULTICTE,\n"
               "       %1 DESCR_SIT_CARGA_MULTICTE\n"
               "  FROM NOVRA_VEN.ROMANEIO RO\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = RO.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_VEN.ROMANEIO_MULTICTE RM ON RM.ID_ROMANEIO_MULTICTE = (%2)\n"
               "  LEFT JOIN NOVRA_VEN.TIPO_OPERACAO_TRANSP TOT ON TOT.ID_TIPO_OPERACAO_TRANSP = RO.ID_TIPO_OPERACAO_TRANSP\n"
               " WHERE RO.SEQUENCIAL_ROMANEIO = :sequencial_romaneio")
        .arg(sqlDescricaoSituacao(QStringLiteral("RM.SITUACAO_CARGA_MULTICTE")), QString::fromLatin1(kRomaneioVivo).arg(QLatin1String("RO.SEQUENCIAL_ROMANEIO")));
}

// An order's integration row on this load list, leaving out those of a cancelled load.
const char *kItemVivo = "SELECT MAX(IM.ID_ITEM_MULTICTE) FROM NOVRA_VEN.ITEM_MULTICTE IM\n"
                        "                  WHERE IM.SEQUENCIAL_PEDIDO = %1 AND IM.SEQUENCIAL_ROMANEIO = %2\n"
                        "                    AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ROMANEIO_MULTICTE RC WHERE RC.SEQUENCIAL_ROMANEIO = IM.SEQUENCIAL_ROMANEIO\n"
                        "                                       AND RC.SITUACAO_CANCELAMENTO = 'C' AND RC.PROTOCOLO_INTEGRACAO = IM.PROTOCOLO_INTEGRACAO_CARGA)";

// Lists the load list's invoices with the integration row of each one's order. The order is the
// remittance order when the invoice has one, otherwise its own. An order flagged as a redelivery
// enters when a control row in situation F names this same load list as its redelivery. SEL starts
// at 1 for invoices in situation P or D and at 0 for the others.
QString sqlNotasFiscais()
{
    // TOTAL_KM is the distance between the two odometer readings, or the delivery zone's distance
    // when they are equal or both empty: 1000 and 1250 give 250, two nulls give DISTANCIA_KM.
    // TOTAL_NAO_INTEGRADO carries the same total on each row: 10 invoices with 7 marked INTEGRADO
    // give 3. It counts invoices, so two invoices of one order count twice.
    return QStringLiteral(
               "SELECT CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,\n"
               "       NVL(MNF.CODIGO, MCAT.CODIGO) MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,\n"
               "       NF.SITUACAO, SUBSTR(NOVRA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
               "       ED.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, NF.NOME_DEST, NF.CNPJ_CPF_DEST, NF.TIPO_DEST, NF.INSCRICAO_ESTADUAL_DEST,\n"
               "       TRIM(NF.LOGRADOURO_DEST) LOGRADOURO_DEST, NF.NUMERO_DEST, NF.BAIRRO_DEST, NF.CEP_DEST, NF.CODIGO_MUNICIPIO_DEST, NF.MUNICIPIO_DEST,\n"
               "       3 CODIGO_ATIVIDADE_DEST, '0' NUMERO_CARTAO_CIOT_DEST,\n"
               "       NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, NF.VALOR_TOTAL, NF.PESO_BRUTO, NF.PESO_LIQUIDO,\n"
               "       T.SEQUENCIAL_ROMANEIO, PED.SEQUENCIAL_PEDIDO, PED.NUMERO_PEDIDO, PED.ORDEM_CARREGAMENTO,\n"
               "       CASE WHEN ABS(NVL(T.KM_FINAL, 0) - NVL(T.KM_INICIAL, 0)) = 0 THEN NVL(SE.DISTANCIA_KM, 0)\n"
               "            ELSE ABS(NVL(T.KM_FINAL, 0) - NVL(T.KM_INICIAL, 0)) END TOTAL_KM,\n"
               "       EM.NOME NOME_MOTORISTA, EM.CNPJ_CPF CPF_MOTORISTA,\n"
               "       CASE WHEN MC.INTEGRADO = 1 THEN 'SIM' ELSE 'NÃO' END CTE_INTEGRADO,\n"
               "       MC.ID_ITEM_MULTICTE, MC.INTEGRADO, MC.PROTOCOLO_INTEGRACAO, MC.PROTOCOLO_INTEGRACAO_CARGA, MC.TOKEN_NF,\n"
               "       MC.CTE_NUMERO, MC.CTE_SERIE, MC.CTE_CHAVE_ACESSO, MC.CTE_DATA_EMISSAO, MC.CTE_SITUACAO, MC.CTE_XML, MC.CTE_PDF,\n"
               "       MC.CTE_LOG_ERROS, MC.CTE_FINALIZADO,\n"
               "       CASE MC.CTE_SITUACAO WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada' WHEN 'D' THEN 'Digitação'\n"
               "            WHEN 'P' THEN 'Processamento' WHEN 'R' THEN 'Rejeitada' WHEN 'T' THEN 'Transmitida' WHEN 'V' THEN 'Validada'\n"
               "            WHEN 'I' THEN 'Incompleta' END DESCRICAO_CTE_SITUACAO,\n"
               "       COUNT(*) OVER () - SUM(NVL(MC.INTEGRADO, 0)) OVER () TOTAL_NAO_INTEGRADO\n"
               "  FROM NOVRA_VEN.ROMANEIO T\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO\n"
               "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
               "  JOIN NOVRA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NVL(N.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N.SEQUENCIAL_PEDIDO)\n"
               "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  JOIN NOVRA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
               "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MNF ON MNF.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
               "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MCAT ON MCAT.ID_MODELO_DOCUMENTO_EFD = CAT.ID_MODELO_DOCUMENTO_EFD\n"
               "  LEFT JOIN NOVRA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = T.ID_SETOR_ENTREGA\n"
               "  LEFT JOIN NOVRA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = T.CODIGO_MOTORISTA\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = MOT.ID_ENTIDADE\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA TRN ON TRN.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_VEN.ITEM_MULTICTE MC ON MC.ID_ITEM_MULTICTE = (%1)\n"
               " WHERE T.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
               "   AND (NVL(PED.REENTREGA, 0) <> 1\n"
               "        OR EXISTS (SELECT 1 FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE WHERE CE.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO\n"
               "                      AND CE.SITUACAO = 'F' AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = T.SEQUENCIAL_ROMANEIO))\n"
               " ORDER BY NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL")
        .arg(QString::fromLatin1(kItemVivo).arg(QLatin1String("PED.SEQUENCIAL_PEDIDO"), QLatin1String("T.SEQUENCIAL_ROMANEIO")));
}

// The company that sends the load (the sender of every order).
QString sqlRemetente()
{
    // City name and IBGE code come from the city found through the postal code, and fall back to
    // the company's own columns when that code is not registered; the left joins keep the company
    // row in that case. The IBGE codes are turned into text on both sides so that NVL compares
    // like with like.
    return QStringLiteral(
        "SELECT E.CGC CNPJ_CPF, E.ENDERECO, E.NUMERO, E.BAIRRO, NVL(CD.DESCRICAO, E.CIDADE) CIDADE, E.CEP,\n"
        "       NVL(TO_CHAR(CD.CODIGO_MUNICIPIO_IBGE), TO_CHAR(E.CODIGO_MUNICIPIO_IBGE)) CODIGO_MUNICIPIO_IBGE, E.FONE, E.NOME_FANTASIA, E.RAZAO_SOCIAL,\n"
        "       E.TIPO_PESSOA, E.INSCRICAO_ESTADUAL, 2 CODIGO_ATIVIDADE, 0 NUMERO_CARTAO_CIOT\n"
        "  FROM NOVRA_FIS.EMPRESA E\n"
        "  LEFT JOIN NOVRA_FIN.CEP C ON C.CEP = E.CEP\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CD ON CD.ID_CIDADE = C.CODIGO_CIDADE\n"
        " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// The load list's carrier with its entity's address.
QString sqlTransportadora()
{
    // Tax number and company name come from the carrier row, address and phone from its entity.
    // The join to ENTIDADE is an inner one, so a carrier with no entity yields no row at all,
    // while an unknown postal code only costs the looked-up city and falls back to the entity's
    // columns.
    return QStringLiteral(
        "SELECT TR.CGC CNPJ_CPF, E.ENDERECO, E.NUMERO, E.BAIRRO, NVL(CD.DESCRICAO, E.CIDADE) CIDADE, E.CEP, TR.RNTC RNTRC,\n"
        "       NVL(TR.LIBERACAO_PAGAMENTO, 0) LIBERACAO_PAGAMENTO, NVL(TO_CHAR(CD.CODIGO_MUNICIPIO_IBGE), TO_CHAR(E.CODIGO_MUNICIPIO_IBGE)) CODIGO_MUNICIPIO_IBGE,\n"
        "       E.TELEFONE FONE, E.FANTASIA NOME_FANTASIA, TR.RAZAO_SOCIAL, E.TIPO_ENTIDADE TIPO_PESSOA, E.INSCRICAO_ESTADUAL\n"
        "  FROM NOVRA_VEN.TRANSPORTADORA TR\n"
        "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = TR.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_FIN.CEP C ON C.CEP = E.CEP\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CD ON CD.ID_CIDADE = C.CODIGO_CIDADE\n"
        " WHERE TR.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA");
}

// A plate as the equipment register and the service write it: no blanks, no hyphens.
QString placa(const QString &coluna) { return QStringLiteral("REPLACE(REPLACE(%1, ' ', ''), '-', '')").arg(coluna); }

// The tractor and the two trailers of the load list, each with its registered equipment; the
// second trailer only when its plate is registered.
QString sqlVeiculo()
{
    // ORDEM fixes the sequence: tractor 1, trailers 2 and 3. Plates are compared with blanks and
    // hyphens removed, so "ABC-1234" and "ABC 1234" meet as "ABC1234". The first two branches keep
    // an unregistered plate, with empty equipment columns and type codes 0; the third has an inner
    // join and drops it. That third branch takes the plate from the equipment side, equal to the
    // list's once both are cleaned. The body codes do not map one to one: '05' becomes 6.
    return QStringLiteral(
               "SELECT V.ORDEM, V.TIPO_VEICULO, V.PLACA, V.TIPO_MODELO_VEICULAR_CARGA,\n"
               "       CASE E.TIPO_RODADO WHEN '01' THEN 1 WHEN '02' THEN 2 WHEN '03' THEN 3 WHEN '04' THEN 4 WHEN '05' THEN 5\n"
               "            WHEN '06' THEN 6 ELSE 0 END TIPO_RODADO,\n"
               "       CASE E.TIPO_CARROCERIA WHEN '01' THEN 1 WHEN '02' THEN 2 WHEN '03' THEN 3 WHEN '04' THEN 4 WHEN '05' THEN 6\n"
               "            ELSE 0 END TIPO_CARROCERIA,\n"
               "       E.RNTRC, E.CAPACIDADE_CARGA, E.CAPACIDADE_M3, E.DATA_AQUISICAO, E.UF_PLACA, E.RENAVAM,\n"
               "       TF.CODIGO_TIPO CODIGO_MODELO_VEICULAR, TF.DESCRICAO DESCRICAO_MODELO_VEICULAR\n"
               "  FROM (SELECT 1 ORDEM, 0 TIPO_VEICULO, %1 PLACA, 4 TIPO_MODELO_VEICULAR_CARGA FROM NOVRA_VEN.ROMANEIO R\n"
               "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND LENGTH(TRIM(R.PLACA_VEICULO)) > 0\n"
               "        UNION ALL\n"
               "        SELECT 2, 1, %2, 3 FROM NOVRA_VEN.ROMANEIO R\n"
               "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND LENGTH(TRIM(R.PLACA_CARRETA)) > 0\n"
               "        UNION ALL\n"
               "        SELECT 3, 1, %3, 3 FROM NOVRA_VEN.ROMANEIO R\n"
               "          JOIN NOVRA_FRO.EQUIPAMENTO EQ ON %3 = %4\n"
               "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND LENGTH(TRIM(R.PLACA_CARRETA2)) > 0) V\n"
               "  LEFT JOIN NOVRA_FRO.EQUIPAMENTO E ON %5 = V.PLACA\n"
               "  LEFT JOIN NOVRA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO\n"
               " ORDER BY V.ORDEM")
        .arg(placa(QStringLiteral("R.PLACA_VEICULO")), placa(QStringLiteral("R.PLACA_CARRETA")), placa(QStringLiteral("EQ.NUMERO_PLACA")),
             placa(QStringLiteral("R.PLACA_CARRETA2")), placa(QStringLiteral("E.NUMERO_PLACA")));
}

// The note's items with their material's weights and group, and each item's cargo type from how
// its product is kept: chilled or frozen when every row of the item is, mixed otherwise.
QString sqlItensNotaFiscal()
{
    // The counts run over the rows the joins produce for one ID_ITEM_NOTA. One chilled row gives 1
    // of 1 and type 1; one chilled and one frozen row give 1 of 2 each and type 3; an item whose
    // product is not found has 0 of both and is also type 3. The product code is compared as text,
    // so an invoice code with letters finds no product instead of raising a number conversion
    // error.
    return QStringLiteral(
        "SELECT X.*,\n"
        "       CASE WHEN X.QTDE_RESFRIADO > 0 AND X.QTDE_RESFRIADO = X.QTDE_ITENS THEN 1\n"
        "            WHEN X.QTDE_CONGELADO > 0 AND X.QTDE_CONGELADO = X.QTDE_ITENS THEN 2 ELSE 3 END CODIGO_TIPO_CARGA,\n"
        "       CASE WHEN X.QTDE_RESFRIADO > 0 AND X.QTDE_RESFRIADO = X.QTDE_ITENS THEN 'RESFRIADO'\n"
        "            WHEN X.QTDE_CONGELADO > 0 AND X.QTDE_CONGELADO = X.QTDE_ITENS THEN 'CONGELADO' ELSE 'MISTA' END DESCRICAO_TIPO_CARGA\n"
        "  FROM (SELECT I.*, I.UNIDADE UNIDADE_MEDIDA, M.PESO_LIQUIDO, M.PESO_BRUTO, G.CODIGO_GRUPO, G.DESCRICAO DESCRICAO_GRUPO,\n"
        "               TC.DESCRICAO DESCRICAO_CONSERVACAO, COUNT(*) OVER (PARTITION BY I.ID_ITEM_NOTA) QTDE_ITENS,\n"
        "               SUM(CASE WHEN UPPER(TC.DESCRICAO) = 'RESFRIADO' THEN 1 ELSE 0 END) OVER (PARTITION BY I.ID_ITEM_NOTA) QTDE_RESFRIADO,\n"
        "               SUM(CASE WHEN UPPER(TC.DESCRICAO) = 'CONGELADO' THEN 1 ELSE 0 END) OVER (PARTITION BY I.ID_ITEM_NOTA) QTDE_CONGELADO\n"
        "          FROM NOVRA_NFE.ITEM_NOTA I\n"
        "          LEFT JOIN NOVRA_VEN.PRODUTO P ON TO_CHAR(P.CODIGO_PRODUTO) = I.CODIGO_PRODUTO\n"
        "          LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = P.ID_MATERIAL\n"
        "          LEFT JOIN NOVRA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
        "          LEFT JOIN NOVRA_VEN.TIPO_CONSERVACAO TC ON TC.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO\n"
        "         WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) X\n"
        " ORDER BY X.NUMERO_ITEM, X.ID_ITEM_NOTA");
}

// One string serves as the INSERT's column list and, through marcas, as its bind markers, so names
// and values cannot drift out of order. A field that is neither here nor in the UPDATE list, such
// as CTE_XML, is not written by a post on Q_ItemMultiCTe.
const QString kItemColunas = QStringLiteral("ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO, "
                                            "PROTOCOLO_INTEGRACAO_CARGA, TOKEN_NF, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, "
                                            "CTE_SITUACAO, CTE_LOG_ERROS");
// The cancellation columns are absent on purpose of the statement's role: an inserted row has a
// null SITUACAO_CANCELAMENTO, which kRomaneioVivo reads as 'X' and so as live. Those columns are
// written by the UPDATE.
const QString kRomaneioColunas = QStringLiteral("ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE, "
                                                "MDFE_NUMERO, MDFE_SERIE, MDFE_CHAVE_ACESSO, MDFE_DATA_EMISSAO, MDFE_SITUACAO");

// Turns "A, B" into ":A, :B". The trim matters: splitting at the comma leaves a blank before B,
// and ": B" would not be the marker for column B.
QString marcas(const QString &colunas)
{
    QStringList m;
    for (const QString &c : colunas.split(QLatin1Char(',')))
        m << QLatin1Char(':') + c.trimmed();
    return m.join(QStringLiteral(", "));
}

// Turns A and B into "A = :A, B = :B". Each marker carries its column's name, which is how the
// update object pairs it with the dataset's field.
QString atribuicoes(const QStringList &colunas)
{
    QStringList m;
    for (const QString &c : colunas)
        m << c + QStringLiteral(" = :") + c;
    return m.join(QStringLiteral(", "));
}

// The name of a load situation as the service's enumeration spells it.
QString nomeSituacao(const tms::cargas::CargaSituacao2 &s)
{
    // Walks the type's run-time description to find the member named SituacaoCarga and has
    // EnumToXS spell its value. If no such member with an enumeration exists the result is a null
    // string. The spelling returned here is what ends up in the table and is later looked up in
    // DescricaoSituacaoCarga.
    const soap::TTypeInfo &tipo = tms::cargas::CargaSituacao2::StaticTypeInfo();
    for (int i = 0; i < tipo.MemberCount; ++i)
        if (QLatin1String(tipo.Members[i].Name) == QLatin1String("SituacaoCarga") && tipo.Members[i].Enum)
            return soap::EnumToXS(*tipo.Members[i].Enum, qint64(s.SituacaoCarga()));
    return QString();
}

}  // namespace

// The order of the steps matters: toolbar, queries, data sources, then the controls bound to them,
// each step using pointers set by the one before. No query is opened here, because the load list
// number is read when B_LocalizaClick runs, not when the form is built.
TF_MultiCTe::TF_MultiCTe(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_MultiCTe"));
    SetCaption(QStringLiteral("Multi CTe"));

    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localizar Notas Fiscais"));
    btnEnviarNFe = ToolBar1->AddButton(QStringLiteral("btnEnviarNFe"), QStringLiteral("Envia"));
    btnResolveNFe = ToolBar1->AddButton(QStringLiteral("btnResolveNFe"), QStringLiteral("Resolve"));
    btnCancelaNFe = ToolBar1->AddButton(QStringLiteral("btnCancelaNFe"), QStringLiteral("Cancela"));
    // Moves the four new buttons to the front. With X for a button already on the bar, X, L, E, R,
    // C becomes L, E, R, C, X. They are taken out of the list first, since putting them in front
    // without that would list each of them twice.
    QList<QWidget *> ordem = ToolBar1->Controls();
    for (QWidget *w : {static_cast<QWidget *>(B_Localiza), static_cast<QWidget *>(btnEnviarNFe), static_cast<QWidget *>(btnResolveNFe),
                       static_cast<QWidget *>(btnCancelaNFe)})
        ordem.removeAll(w);
    ordem = QList<QWidget *>{B_Localiza, btnEnviarNFe, btnResolveNFe, btnCancelaNFe} + ordem;
    ToolBar1->Reorder(ordem);
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    btnEnviarNFe->OnClick = [this](QObject *s) { btnEnviarNFeClick(s); };
    btnCancelaNFe->OnClick = [this](QObject *s) { btnCancelaNFeClick(s); };
    btnResolveNFe->OnClick = [this](QObject *s) { btnResolveNFeClick(s); };

    Q_Romaneio = NovaQuery(this, QStringLiteral("Q_Romaneio"), sqlRomaneio());
    Q_NotasFiscais = NovaQuery(this, QStringLiteral("Q_NotasFiscais"), sqlNotasFiscais());
    Q_NotasFiscais->SetCachedUpdates(true);  // SEL is a local mark, never written back
    // The left join keeps the parameter row of a company with no integration chosen, with the API
    // columns null. That is what lets ValidaConfiguracaoAPI tell the user which setting is
    // missing.
    Q_DadosAPI = NovaQuery(this, QStringLiteral("Q_DadosAPI"),
                           QStringLiteral("SELECT P.CODIGO_FILIAL_INTEG_MULTI_CTE, P.ID_INTEGRACAO_API_MULTI_CTE, A.NOME, A.URL, A.USUARIO, A.SENHA,\n"
                                          "       A.TOKEN, A.VALIDADE_TOKEN\n"
                                          "  FROM NOVRA_VEN.PARAMETROS P\n"
                                          "  LEFT JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_INTEGRACAO_API_MULTI_CTE\n"
                                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // Applies the same rule as kItemVivo, leaving out rows that belong to a cancelled load. The
    // newest id comes first, so the record the dataset opens on is the one the invoice list shows
    // for that order. Change both together, or the window would display one row and the commands
    // write another.
    Q_ItemMultiCTe = NovaQuery(this, QStringLiteral("Q_ItemMultiCTe"),
                               QStringLiteral("SELECT MC.* FROM NOVRA_VEN.ITEM_MULTICTE MC\n"
                                              " WHERE MC.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND MC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                                              "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ROMANEIO_MULTICTE RC WHERE RC.SEQUENCIAL_ROMANEIO = MC.SEQUENCIAL_ROMANEIO\n"
                                              "                      AND RC.SITUACAO_CANCELAMENTO = 'C' AND RC.PROTOCOLO_INTEGRACAO = MC.PROTOCOLO_INTEGRACAO_CARGA)\n"
                                              " ORDER BY MC.ID_ITEM_MULTICTE DESC"));
    UPD_ItemMultiCTe = new TUpdateSQL(this);
    UPD_ItemMultiCTe->InsertSQL.Add(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_MULTICTE (") + kItemColunas + QStringLiteral(") VALUES (")
                                    + marcas(kItemColunas) + QStringLiteral(")"));
    // The load list and the order are not among the assignments, so an existing row cannot be
    // moved to another order by an edit. The row is found by the OLD_ value of its id, the one it
    // had when read.
    UPD_ItemMultiCTe->ModifySQL.Add(QStringLiteral("UPDATE NOVRA_VEN.ITEM_MULTICTE SET ")
                                    + atribuicoes({QStringLiteral("INTEGRADO"), QStringLiteral("PROTOCOLO_INTEGRACAO"),
                                                   QStringLiteral("PROTOCOLO_INTEGRACAO_CARGA"), QStringLiteral("TOKEN_NF"), QStringLiteral("CTE_NUMERO"),
                                                   QStringLiteral("CTE_SERIE"), QStringLiteral("CTE_CHAVE_ACESSO"), QStringLiteral("CTE_DATA_EMISSAO"),
                                                   QStringLiteral("CTE_SITUACAO"), QStringLiteral("CTE_LOG_ERROS")})
                                    + QStringLiteral(" WHERE ID_ITEM_MULTICTE = :OLD_ID_ITEM_MULTICTE"));
    Q_ItemMultiCTe->SetCachedUpdates(true);
    Q_ItemMultiCTe->SetUpdateObject(UPD_ItemMultiCTe);
    // Fills what a new row needs before it can be inserted: the id from the sequence, the load
    // list and INTEGRADO 0. SEQUENCIAL_PEDIDO is not set here, so the code that appends has to
    // supply it. The load list number is read at that moment, through this, so it is the one in
    // use then.
    Q_ItemMultiCTe->OnNewRecord = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->SetValue(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_ITEM_MULTICTE")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(FSequencialRomaneio);
        ds->FieldByName(QStringLiteral("INTEGRADO"))->SetValue(0);
    };

    // Returns one row or none. None means the load list was never sent or its rows are all
    // cancelled, and editaRomaneioVivo answers that by appending a new one.
    Q_RomaneioMultiCTe = NovaQuery(this, QStringLiteral("Q_RomaneioMultiCTe"),
                                   QStringLiteral("SELECT RM.* FROM NOVRA_VEN.ROMANEIO_MULTICTE RM\n"
                                                  " WHERE RM.ID_ROMANEIO_MULTICTE = (")
                                       + QString::fromLatin1(kRomaneioVivo).arg(QLatin1String(":SEQUENCIAL_ROMANEIO")) + QStringLiteral(")"));
    UPD_RomaneioMultiCTe = new TUpdateSQL(this);
    UPD_RomaneioMultiCTe->InsertSQL.Add(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO_MULTICTE (") + kRomaneioColunas + QStringLiteral(") VALUES (")
                                        + marcas(kRomaneioColunas) + QStringLiteral(")"));
    // This statement also writes the cancellation columns. Once a row is posted with
    // SITUACAO_CANCELAMENTO 'C', kRomaneioVivo skips it the next time the query is opened, and the
    // load list counts as not sent.
    UPD_RomaneioMultiCTe->ModifySQL.Add(
        QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO_MULTICTE SET ")
        + atribuicoes({QStringLiteral("PROTOCOLO_INTEGRACAO"), QStringLiteral("SITUACAO_CARGA_MULTICTE"), QStringLiteral("MDFE_NUMERO"),
                       QStringLiteral("MDFE_SERIE"), QStringLiteral("MDFE_CHAVE_ACESSO"), QStringLiteral("MDFE_DATA_EMISSAO"), QStringLiteral("MDFE_SITUACAO"),
                       QStringLiteral("SITUACAO_CANCELAMENTO"), QStringLiteral("DATA_CANCELAMENTO"), QStringLiteral("MOTIVO_CANCELAMENTO"),
                       QStringLiteral("USUARIO_CANCELAMENTO"), QStringLiteral("MOTIVO_REJEICAO_CANCELAMENTO")})
        + QStringLiteral(" WHERE ID_ROMANEIO_MULTICTE = :OLD_ID_ROMANEIO_MULTICTE"));
    Q_RomaneioMultiCTe->SetCachedUpdates(true);
    Q_RomaneioMultiCTe->SetUpdateObject(UPD_RomaneioMultiCTe);
    Q_RomaneioMultiCTe->OnNewRecord = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->SetValue(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_ROMANEIO_MULTICTE")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(FSequencialRomaneio);
    };
    // Each post is written at once, as one unit.
    for (TQuery *q : {Q_ItemMultiCTe, Q_RomaneioMultiCTe})
        q->AfterPost = [](TDataSet *ds) {
            // Sends the cached row to the database through the update object, inside whatever
            // transaction is open. If it throws, CommitUpdates below is not reached and the change
            // stays pending until gravaEmTransacao cancels it, so a write of either dataset
            // belongs inside that method.
            ds->ApplyUpdates();
            ds->CommitUpdates();
        };

    Q_Remetente = NovaQuery(this, QStringLiteral("Q_Remetente"), sqlRemetente());
    Q_ParametroMultiCte = NovaQuery(this, QStringLiteral("Q_ParametroMultiCte"), SqlParametroMultiCteCarga());
    // Company 0 stands for the connection's own.
    Q_ParametrosEDoc = NovaQuery(this, QStringLiteral("Q_ParametrosEDoc"),
                                 SqlParametrosManagerEntrada(QString(), QStringLiteral("CASE WHEN :CODIGO_EMPRESA = 0 THEN NOVRA.PKG_NOVRA.GET_EMPRESA ELSE :CODIGO_EMPRESA END"),
                                                             false));
    Q_Transportadora = NovaQuery(this, QStringLiteral("Q_Transportadora"), sqlTransportadora());
    Q_Veiculo = NovaQuery(this, QStringLiteral("Q_Veiculo"), sqlVeiculo());
    Q_ItensNotaFiscal = NovaQuery(this, QStringLiteral("Q_ItensNotaFiscal"), sqlItensNotaFiscal());

    DS_Romaneio = new TDataSource(this);
    DS_Romaneio->SetDataSet(Q_Romaneio);
    DS_NotasFiscais = new TDataSource(this);
    DS_NotasFiscais->SetDataSet(Q_NotasFiscais);

    auto *l = new QVBoxLayout(Panel_Client);
    auto *cabecalho = new QHBoxLayout;
    // Adds a caption and a text bound to Q_Romaneio through DS_Romaneio, and hands the control
    // back through the reference to the member. The header texts therefore follow the query each
    // time it is reopened, with no code to refresh them.
    auto rotulo = [&](QBoxLayout *onde, const QString &titulo, TDBText *&campo, const char *nome, const QString &coluna) {
        onde->addWidget(new TLabel(Panel_Client, titulo));
        campo = new TDBText(Panel_Client);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->SetDataSource(DS_Romaneio);
        campo->SetDataField(coluna);
        campo->setMinimumWidth(60);
        onde->addWidget(campo);
        onde->addSpacing(12);
    };
    rotulo(cabecalho, QStringLiteral("Romaneio"), lblRomaneio, "lblRomaneio", QStringLiteral("SEQUENCIAL_ROMANEIO"));
    rotulo(cabecalho, QStringLiteral("Transportador"), lblTransportador, "lblTransportador", QStringLiteral("DESCRICAO_TRANSPORTADOR"));
    rotulo(cabecalho, QStringLiteral("Placa"), lblPlaca, "lblPlaca", QStringLiteral("PLACA_VEICULO"));
    rotulo(cabecalho, QStringLiteral("Sitação Carga"), lblSituacaoCarga, "lblSituacaoCarga", QStringLiteral("DESCR_SIT_CARGA_MULTICTE"));
    cabecalho->addStretch(1);
    l->addLayout(cabecalho);

    auto *documentos = new QHBoxLayout;
    // Builds a box with its two buttons and returns the box's layout, so that a caller can add
    // more to it; the MDF-e box uses this for its number and situation.
    auto grupo = [&](TGroupBox *&g, const char *nome, const QString &titulo, TButton *&ver, const char *nomeVer, TButton *&imprime,
                     const char *nomeImprime) {
        g = new TGroupBox(Panel_Client, titulo);
        g->setObjectName(QString::fromLatin1(nome));
        auto *h = new QHBoxLayout(g);
        ver = new TButton(g, QStringLiteral("Visualizar"));
        ver->setObjectName(QString::fromLatin1(nomeVer));
        imprime = new TButton(g, QStringLiteral("Imprimir"));
        imprime->setObjectName(QString::fromLatin1(nomeImprime));
        h->addWidget(ver);
        h->addWidget(imprime);
        documentos->addWidget(g);
        return h;
    };
    grupo(gbCTe, "gbCTe", QStringLiteral("CTe"), btnVisualizaCTe, "btnVisualizaCTe", btnImprimeCTe, "btnImprimeCTe");
    QHBoxLayout *mdfe = grupo(gbMDFe, "gbMDFe", QStringLiteral("MDFe"), btnVisualizaMDFe, "btnVisualizaMDFe", btnImprimeMDFe, "btnImprimeMDFe");
    auto *numeros = new QVBoxLayout;
    auto *linha1 = new QHBoxLayout, *linha2 = new QHBoxLayout;
    rotulo(linha1, QStringLiteral("Número"), lblMDFeNumero, "lblMDFeNumero", QStringLiteral("MDFE_DESCRICAO_NUMERO"));
    rotulo(linha2, QStringLiteral("Situação"), lblMDFeSituacao, "lblMDFeSituacao", QStringLiteral("MDFE_DESCRICAO_SITUACAO"));
    numeros->addLayout(linha1);
    numeros->addLayout(linha2);
    // Position 0 puts the number and situation to the left of the two buttons, which grupo has
    // already added.
    mdfe->insertLayout(0, numeros);
    documentos->addStretch(1);
    l->addLayout(documentos);

    auto *selecao = new QHBoxLayout;
    // The click handler copies the method pointer and this, because it runs long after the
    // constructor's locals are gone. The other captures are by reference and serve just while the
    // buttons are being built.
    auto botao = [&](TButton *&b, const char *nome, const QString &titulo, void (TF_MultiCTe::*acao)(QObject *)) {
        b = new TButton(Panel_Client, titulo);
        b->setObjectName(QString::fromLatin1(nome));
        b->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
        selecao->addWidget(b);
    };
    botao(b_SelecionarTodos, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"), &TF_MultiCTe::b_SelecionarTodosClick);
    b_SelecionarTodos->setToolTip(QStringLiteral("Selecionar Todos"));
    botao(b_DesmarcarTodos, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), &TF_MultiCTe::b_DesmarcarTodosClick);
    botao(b_InverterSelecao, "b_InverterSelecao", QStringLiteral("Inverter Seleção"), &TF_MultiCTe::b_InverterSelecaoClick);
    selecao->addStretch(1);
    l->addLayout(selecao);

    cxGridNotasFiscais = new TcxGrid(Panel_Client);
    cxGridNotasFiscais->setObjectName(QStringLiteral("cxGridNotasFiscais"));
    cxGridNotasFiscaisView = AddBandedView(cxGridNotasFiscais);
    cxGridNotasFiscaisView->setObjectName(QStringLiteral("cxGridNotasFiscaisView"));
    cxGridNotasFiscaisView->SetDataSource(DS_NotasFiscais);
    cxGridNotasFiscaisView->ImmediatePost = true;
    auto &v = *cxGridNotasFiscaisView;
    // The first argument of AddColumn is the band's position in the order of these two calls: 0
    // for the invoice columns, 1 for the integration ones. Swapping the calls would put the
    // columns under the wrong titles.
    v.AddBand(QStringLiteral("Notas Fiscais Emitidas"));
    v.AddBand(QStringLiteral("MultiCTe"));
    v.AddColumn(0, QStringLiteral("MODELO"), QStringLiteral("Mod."), 40);
    v.AddColumn(0, QStringLiteral("ESPECIE"), QStringLiteral("Esp"), 40);
    v.AddColumn(0, QStringLiteral("SERIE"), QStringLiteral("Série"), 40);
    v.AddColumn(0, QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"), 80);
    v.AddColumn(0, QStringLiteral("SITUACAO_NOTA"), QStringLiteral("Situação"), 120);
    v.AddColumn(0, QStringLiteral("CODIGO_ENTIDADE_DEST"), QStringLiteral("Destinatário"), 80);
    v.AddColumn(0, QStringLiteral("NOME_DEST"), QStringLiteral("Razão Social"), 220);
    v.AddColumn(0, QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
    v.AddColumn(0, QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL")).Visible = false;
    v.AddColumn(0, QStringLiteral("ID_ITEM_MULTICTE"), QStringLiteral("ID_ITEM_MULTICTE")).Visible = false;
    v.AddColumn(1, QStringLiteral("CTE_INTEGRADO"), QStringLiteral("Integrado"), 60);
    // The mark the user sets by hand, shown as a check box and opened for editing here.
    // QuantidadeSelecionados counts it, and the select, clear and invert buttons write it.
    auto &sel = v.AddColumn(1, QStringLiteral("SEL"), QString(), 24);
    sel.CheckBox = true;
    sel.Editing = true;
    v.AddColumn(1, QStringLiteral("CTE_NUMERO"), QStringLiteral("CTe"), 70);
    v.AddColumn(1, QStringLiteral("DESCRICAO_CTE_SITUACAO"), QStringLiteral("Situação CTe"), 110);
    v.BandsChanged();
    btnVisualizaCTe->OnClick = [this](QObject *s) { btnVisualizaCTeClick(s); };
    btnImprimeCTe->OnClick = [this](QObject *s) { btnImprimeCTeClick(s); };
    btnVisualizaMDFe->OnClick = [this](QObject *s) { btnVisualizaMDFeClick(s); };
    btnImprimeMDFe->OnClick = [this](QObject *s) { btnImprimeMDFeClick(s); };
    l->addWidget(cxGridNotasFiscais, 3);

    reLog = new TRichEdit(Panel_Client);
    reLog->setObjectName(QStringLiteral("reLog"));
    reLog->setReadOnly(true);
    l->addWidget(reLog, 1);

    resize(1000, 620);
}

// Deletes the file whose path is in m_mesclado, when there is one. The global is cleared only if
// it still points to this form, so destroying an older window does not wipe the pointer to a newer
// one.
TF_MultiCTe::~TF_MultiCTe()
{
    if (!m_mesclado.isEmpty())
        QFile::remove(m_mesclado);
    if (F_MultiCTe == this)
        F_MultiCTe = nullptr;
}

// FSequencialRomaneio must be set before the form is shown, since the search runs from here.
// vAtivaModoDesenvolvedor goes back to false on each showing.
void TF_MultiCTe::FormShow()
{
    TF_Single_Form5::FormShow();
    vAtivaModoDesenvolvedor = false;
    B_LocalizaClick(B_Localiza);
}

// Runs on showing, on the Localiza button and at the end of ExecutaComando. Queries are closed
// before the parameter changes and then opened, so the rows are read afresh; marks made in the
// invoice grid are lost with that.
void TF_MultiCTe::B_LocalizaClick(QObject *)
{
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(FSequencialRomaneio);
    Q_Romaneio->Open();
    Q_NotasFiscais->Close();
    Q_NotasFiscais->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    Q_NotasFiscais->Open();
    // Without a load list row there is no company or carrier to look up, so the remaining queries
    // and the button states are left as they were. The invoice query has already been opened by
    // then, so the grid no longer shows the previous load list.
    if (Q_Romaneio->IsEmpty())
        return;
    abreDadosAPI();
    Q_Remetente->Close();
    Q_Remetente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Remetente->Open();
    Q_Transportadora->Close();
    Q_Transportadora->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        ->SetValue(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value());
    Q_Transportadora->Open();
    // A stored situation means the load has been sent: the button then reads "Reenvia", and
    // Resolve and Cancela become available. The m_emComando tests below keep buttons off if this
    // method runs while a command is still working.
    const bool enviado = !Q_Romaneio->FieldByName(QStringLiteral("SITUACAO_CARGA_MULTICTE"))->AsString().isEmpty();
    btnEnviarNFe->SetCaption(enviado ? QStringLiteral("Reenvia") : QStringLiteral("Envia"));
    btnResolveNFe->setEnabled(enviado && !m_emComando);
    btnCancelaNFe->setEnabled(enviado && !m_emComando);
    const bool cte = !Q_NotasFiscais->IsEmpty() && Q_NotasFiscais->FieldByName(QStringLiteral("CTE_SITUACAO"))->AsString() == QLatin1String("A");
    btnVisualizaCTe->setEnabled(cte && !m_emComando);
    btnImprimeCTe->setEnabled(cte && !m_emComando);
    const bool mdfe = Q_Romaneio->FieldByName(QStringLiteral("MDFE_SITUACAO"))->AsString() == QLatin1String("A");
    btnVisualizaMDFe->setEnabled(mdfe && !m_emComando);
    btnImprimeMDFe->setEnabled(mdfe && !m_emComando);
}

// Takes the company from the current Q_Romaneio record, so that query must be open first. The
// methods that need the API data call this when Q_DadosAPI is not active; B_LocalizaClick calls it
// regardless, which picks up changed settings.
void TF_MultiCTe::abreDadosAPI()
{
    Q_DadosAPI->Close();
    Q_DadosAPI->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_DadosAPI->Open();
}

// Leaves the dataset in insert or edit state; the caller fills the fields and posts. With row 10
// cancelled and row 12 live it edits 12; with row 10 cancelled and no other, it appends. It
// reopens the query first, so a row cancelled or created a moment ago is taken into account. Call
// it inside gravaEmTransacao with Q_RomaneioMultiCTe in the list, so a failure does not leave the
// dataset half edited.
void TF_MultiCTe::editaRomaneioVivo()
{
    Q_RomaneioMultiCTe->Close();
    Q_RomaneioMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    Q_RomaneioMultiCTe->Open();
    if (Q_RomaneioMultiCTe->IsEmpty())
        Q_RomaneioMultiCTe->Append();
    else
        Q_RomaneioMultiCTe->Edit();
}

// Opens without editing. The caller checks for an empty result and chooses between Append and
// Edit; when there are several rows, the newest is the current one.
void TF_MultiCTe::abreItemMultiCTe(const QVariant &pedido)
{
    Q_ItemMultiCTe->Close();
    Q_ItemMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    Q_ItemMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_ItemMultiCTe->Open();
}

// Runs the writes as one unit. If no transaction is open it starts one and commits it; if the
// caller already has one, it neither commits nor rolls back and leaves that to the caller. In both
// cases the error goes on to the caller after the listed datasets are put back, so list each
// dataset that grava edits.
void TF_MultiCTe::gravaEmTransacao(const std::function<void()> &grava, std::initializer_list<TQuery *> datasets)
{
    TDatabase *db = Q_RomaneioMultiCTe->database();
    const bool propria = db && !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        grava();
        if (propria)
            db->Commit();
    } catch (...) {
        // The second test covers a failure that has already ended the transaction, where a
        // rollback would have nothing to act on.
        if (propria && db->InTransaction())
            db->Rollback();
        // The rollback undoes the tables but not the datasets' memory. An open edit is cancelled
        // first, then the cached changes are dropped; otherwise the next ApplyUpdates would send
        // the failed row again.
        for (TQuery *q : datasets) {
            if (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert)
                q->Cancel();
            q->CancelUpdates();
        }
        throw;
    }
}

void TF_MultiCTe::b_SelecionarTodosClick(QObject *) { MarcaTodos(1); }

void TF_MultiCTe::b_DesmarcarTodosClick(QObject *) { MarcaTodos(0); }

void TF_MultiCTe::b_InverterSelecaoClick(QObject *) { InverteSelecao(); }

// Shows a warning once: a text already among the log's lines is not repeated. Another address
// gives another text and so is shown.
void TF_MultiCTe::avisaEndereco(const QString &aviso)
{
    if (!aviso.isEmpty() && !reLog->Lines().contains(aviso))
        exibirLog(aviso, corErro());
}

// Colour carries the meaning: corPasso lines are plain, lines in another colour are also bold. The
// colour and weight are set before AddLine so that they apply to the new line.
void TF_MultiCTe::exibirLog(const QString &texto, const QColor &cor)
{
    reLog->SetSelColor(cor);
    reLog->SetSelBold(cor != corPasso());
    reLog->AddLine(texto);
    if (reLog->isVisible() && reLog->isEnabled())
        reLog->setFocus();
    // Lets the window repaint during a long command, but it also delivers waiting clicks. That is
    // why ExecutaComando disables the buttons and tests m_emComando; code that calls exibirLog
    // must expect other handlers to run here.
    QCoreApplication::processEvents();
}

// Reads the rows by number instead of moving the dataset, so the current record and the grid's
// position stay put. A null mark converts to 0 and is not counted.
int TF_MultiCTe::QuantidadeSelecionados() const
{
    const int sel = Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->Index();
    int n = 0;
    for (int r = 0; r < Q_NotasFiscais->rowCount(); ++r)
        n += Q_NotasFiscais->rowValue(r, sel).toInt() == 1 ? 1 : 0;
    return n;
}

namespace {

// The grid's drawing held while every row is marked, resumed on every path.
class GradeCongelada {
public:
    // DisableControls and EnableControls must come in pairs, so the destructor does the second one
    // even when marking throws. Copying is forbidden because a copy would enable the controls a
    // second time. The dataset is not owned and has to outlive the guard.
    explicit GradeCongelada(TDataSet *ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~GradeCongelada() { m_ds->EnableControls(); }
    GradeCongelada(const GradeCongelada &) = delete;
    GradeCongelada &operator=(const GradeCongelada &) = delete;

private:
    TDataSet *m_ds;
};

// Each grid row's note, in the grid's order.
QVariantList notasDaGrade(TcxGridDBBandedTableView *view, TDataSet *ds)
{
    // View row r and dataset record r differ once the grid is sorted or filtered, hence the step
    // through ViewRowRecord. The ids are collected rather than the positions, because marcaNota
    // finds each invoice by id and moves the dataset as it goes.
    const int id = ds->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Index();
    QVariantList notas;
    for (int r = 0; r < view->ViewRowCount(); ++r)
        notas << ds->rowValue(view->ViewRowRecord(r), id);
    return notas;
}

// Leaves the dataset standing on the marked invoice; an id that is no longer there is skipped. The
// post stays in the cache of Q_NotasFiscais, as SEL has no column to be written to.
void marcaNota(TDataSet *ds, const QVariant &nota, int valor)
{
    if (!ds->Locate(QStringLiteral("ID_NOTA_FISCAL"), nota))
        return;
    ds->Edit();
    ds->FieldByName(QStringLiteral("SEL"))->SetValue(valor);
    ds->Post();
}

}  // namespace

// Reopening first throws away earlier marks and starts again from the SEL values of the query. The
// ids are then listed in the order the grid shows. The question comes up for marking alone, and
// above 50 rows: 50 invoices raise no question, 51 do.
void TF_MultiCTe::MarcaTodos(int marca)
{
    Q_NotasFiscais->Close();
    Q_NotasFiscais->Open();
    QVariantList notas = notasDaGrade(cxGridNotasFiscaisView, Q_NotasFiscais);
    bool primeiras50 = false;
    if (marca == 1 && notas.size() > 50)
        primeiras50 = MessageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), QStringLiteral("Atenção"),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Created after the question, so the grid still draws itself while the message box is open.
    // The guard lasts until the method returns, which includes the move back to the first record.
    const GradeCongelada congelada(Q_NotasFiscais);
    if (primeiras50) {
        for (const QVariant &nota : notas)
            if (Q_NotasFiscais->Locate(QStringLiteral("ID_NOTA_FISCAL"), nota)) {
                const QString situacao = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->AsString();
                if (situacao == QLatin1String("A") || situacao == QLatin1String("T"))
                    marcaNota(Q_NotasFiscais, nota, 0);
            }
        // Keeps the first 50 in the grid's order, so sorting the grid changes which invoices these
        // are.
        notas = notas.mid(0, 50);
    }
    for (const QVariant &nota : notas)
        marcaNota(Q_NotasFiscais, nota, marca);
    Q_NotasFiscais->First();
}

// Does not reopen the query, unlike MarcaTodos, because the present marks are what it needs.
// Locate comes before the read of SEL so that the value belongs to this invoice; 1 becomes 0 and
// anything else becomes 1.
void TF_MultiCTe::InverteSelecao()
{
    const QVariantList notas = notasDaGrade(cxGridNotasFiscaisView, Q_NotasFiscais);
    const GradeCongelada congelada(Q_NotasFiscais);
    for (const QVariant &nota : notas)
        if (Q_NotasFiscais->Locate(QStringLiteral("ID_NOTA_FISCAL"), nota))
            marcaNota(Q_NotasFiscais, nota, Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->AsInteger() == 1 ? 0 : 1);
    Q_NotasFiscais->First();
}

// Makes a new transport for each connection, with the token Q_DadosAPI holds at that moment. The
// old transport goes away with its texts, so FXMLRequest and FXMLResponse speak of the current
// one: log a call before creating the next connection.
std::shared_ptr<soap::THTTPRIO> TF_MultiCTe::CriaHTTPRIO()
{
    if (!Q_DadosAPI->Active())
        abreDadosAPI();
    m_transporte = std::make_unique<tms::TTransporteTMS>(Q_DadosAPI->FieldByName(QStringLiteral("TOKEN"))->AsString());
    auto rio = m_transporte->NovoHTTPRIO();
    // The service outside may never answer: the window waits a bounded time.
    rio->HTTPWebNode.ConnectTimeout = 15000;
    rio->HTTPWebNode.ReadTimeout = 60000;
    // Certificate checking is switched on whatever the settings say; tms/ca_file supplies just the
    // file of authorities.
    rio->HTTPWebNode.VerifyPeer = true;
    rio->HTTPWebNode.CaFile = sys::setting(QStringLiteral("tms/ca_file")).toString();
    return rio;
}

// tipo is an index into this list: 0 Cargas, 1 NFe, 2 CTe, 3 MDFe. The order has to agree with
// constants such as tsCargas. A number outside the list gives an empty name, so the address ends
// at the slash. The slash is added here, so the configured URL is expected without one at its end.
QString TF_MultiCTe::RetornaURLServico(int tipo)
{
    static const QStringList caminhos{QStringLiteral("Cargas.svc"), QStringLiteral("NFe.svc"), QStringLiteral("CTe.svc"), QStringLiteral("MDFe.svc")};
    if (!Q_DadosAPI->Active())
        abreDadosAPI();
    return Q_DadosAPI->FieldByName(QStringLiteral("URL"))->AsString() + QLatin1Char('/') + caminhos.value(tipo);
}

void TF_MultiCTe::httpRioBeforeExecute(const QString &MethodName, QByteArray &SOAPRequest)
{
    // An event can come before CriaHTTPRIO has run. A transport with an empty token is made then,
    // so that there is an object to forward to and to keep the texts; the handler for the response
    // does the same.
    if (!m_transporte)
        m_transporte = std::make_unique<tms::TTransporteTMS>(QString());
    m_transporte->httpRioBeforeExecute(MethodName, SOAPRequest);
}

void TF_MultiCTe::httpRioAfterExecute(const QString &MethodName, QByteArray &SOAPResponse)
{
    if (!m_transporte)
        m_transporte = std::make_unique<tms::TTransporteTMS>(QString());
    m_transporte->httpRioAfterExecute(MethodName, SOAPResponse);
}

// Both texts are empty until a transport exists, which GravaLogIntegracao turns into a single
// blank.
QString TF_MultiCTe::FXMLRequest() const { return m_transporte ? m_transporte->RequisicaoLog() : QString(); }

QString TF_MultiCTe::FXMLResponse() const { return m_transporte ? m_transporte->RespostaLog() : QString(); }

// The number is kept as a floating value, and QString::number would write 1234567.0 as
// "1.23457e+06". The cast to an integer gives "1234567".
QString TF_MultiCTe::TextoRomaneio() const { return QString::number(qint64(FSequencialRomaneio)); }

// Keeps one open log row per key and resource. A refusal inserts a row with RESOLVE_INTEGRACAO 1;
// a second refusal for the same key updates it; an acceptance updates it once more and sets 0. The
// next call then finds no open row and inserts a new one. pendente is 0 for accepted and anything
// else for refused. A failure in here is shown in the window and goes no further, so logging
// cannot stop the command that called it.
void TF_MultiCTe::GravaLogIntegracao(const QString &operacao, const QString &chave, const QString &identificador, const QString &mensagem,
                                     int pendente, const QString &request, const QString &response)
{
    try {
        if (!Q_DadosAPI->Active())
            abreDadosAPI();
        // MAX returns one row even when no resource matches, with a null in it, so Fields(0) can
        // be read without testing for an empty result. The check below then treats the missing id
        // as an unregistered resource.
        auto recurso = NovaConsulta(QStringLiteral("SELECT MAX(ID_INTEGRACAO_RECURSO) FROM NOVRA_MAT.INTEGRACAO_RECURSO\n"
                                                   " WHERE ID_INTEGRACAO_API = :API AND UPPER(NOME_RECURSO) = UPPER(:OPERACAO)"));
        recurso->ParamByName(QStringLiteral("API"))->SetValue(Q_DadosAPI->FieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))->Value());
        recurso->ParamByName(QStringLiteral("OPERACAO"))->SetAsString(operacao);
        recurso->Open();
        const double idRecurso = recurso->Fields(0)->AsFloat();
        if (!(idRecurso > 0))
            throw Exception(QStringLiteral("Não foi possível gerar log do recurso:") + operacao
                            + QStringLiteral(". Verifique se está cadastrado no Console de Integração."));
        // Oracle stores an empty string as null, so a single blank takes the place of missing
        // text. The request passes through SemToken before it is stored; the response is stored as
        // it came.
        const QString envio = request.isEmpty() ? QStringLiteral(" ") : tms::TTransporteTMS::SemToken(request);
        const QString retorno = response.isEmpty() ? QStringLiteral(" ") : response;
        const bool aceito = pendente == 0;
        const QString situacao = aceito ? QStringLiteral("Integração Concluída") : QStringLiteral("Integração Pendente");

        auto pendentes = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG\n"
                                                     " WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :RECURSO AND RESOLVE_INTEGRACAO = 1"));
        pendentes->ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        pendentes->ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        pendentes->Open();
        std::unique_ptr<TQuery> grava;
        if (pendentes->Fields(0)->AsInteger() > 0) {
            grava = NovaConsulta(QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_LOG\n"
                                                "   SET TIMESTAMP_LOG = SYSTIMESTAMP, IDENTIFICADOR = :IDENTIFICADOR, SITUACAO = :SITUACAO,\n"
                                                "       JSON_RETORNO = :JSON_RETORNO, MENSAGEM_RETORNO = :MENSAGEM_RETORNO,\n"
                                                "       RESOLVE_INTEGRACAO = :RESOLVE_INTEGRACAO, JSON_ENVIO = :JSON_ENVIO\n"
                                                " WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :RECURSO AND RESOLVE_INTEGRACAO = 1"));
        } else {
            grava = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,\n"
                                                "       IDENTIFICADOR, SITUACAO, RESOLVE_INTEGRACAO, MENSAGEM_RETORNO, JSON_ENVIO, JSON_RETORNO, CHAVE,\n"
                                                "       CAMPO1, ID_RESOLVE_INTEGRACAO, DATA_CRIACAO_LOG)\n"
                                                "VALUES (NOVRA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :RECURSO, SYSTIMESTAMP, :IDENTIFICADOR, :SITUACAO,\n"
                                                "       :RESOLVE_INTEGRACAO, :MENSAGEM_RETORNO, :JSON_ENVIO, :JSON_RETORNO, :CHAVE, NULL, NULL, SYSDATE)"));
        }
        // The UPDATE and the INSERT use the same eight marker names, which is why one block can
        // fill either. A marker added to one of them has to be added to the other, or be set apart
        // for each case.
        grava->ParamByName(QStringLiteral("RECURSO"))->SetAsFloat(idRecurso);
        grava->ParamByName(QStringLiteral("IDENTIFICADOR"))->SetAsString(identificador);
        grava->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        grava->ParamByName(QStringLiteral("RESOLVE_INTEGRACAO"))->SetAsInteger(aceito ? 0 : 1);
        grava->ParamByName(QStringLiteral("MENSAGEM_RETORNO"))->SetAsString(mensagem);
        grava->ParamByName(QStringLiteral("JSON_ENVIO"))->SetAsString(envio);
        grava->ParamByName(QStringLiteral("JSON_RETORNO"))->SetAsString(retorno);
        grava->ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        grava->ExecSQL();
    } catch (const std::exception &e) {
        exibirLog(QStringLiteral(" "), corPasso());
        exibirLog(QStringLiteral("Erro na Geração do Log. (\r\n") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n)"), corErro());
    }
}

// Records first and throws afterwards, so a refused call leaves its log row before the command is
// cut short. A caller that gets past this method can count on an accepted reply.
void TF_MultiCTe::ConfereRetorno(OperacaoTMS operacao, const QString &chave, const QString &identificadorAceito,
                                 const QString &identificadorRecusado, const RetornoTMS &retorno)
{
    const bool aceito = RetornoAceito(operacao, retorno);
    // Two cases leave no log row: the situation search, and EnviarArquivoXMLNFe answering 500,
    // which RetornoAceito takes as accepted.
    const bool registra = operacao != OperacaoTMS::BuscarSituacaoCarga
                          && !(operacao == OperacaoTMS::EnviarArquivoXMLNFe && retorno.codigo == 500);
    if (registra) {
        const QString codigo = QString::number(retorno.codigo);
        // An accepted reply without a message gets a standard text, so code 200 is logged as "200
        // - Integração realizada com sucesso!". A refusal keeps its message even when it is empty.
        const QString mensagem = aceito && retorno.mensagem.isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : retorno.mensagem;
        // Accepted CT-e and MDF-e searches are logged without their response text; when refused,
        // the response is kept with the row.
        const bool semResposta = aceito && (operacao == OperacaoTMS::BuscarCTesPorCarga || operacao == OperacaoTMS::BuscarMDFesPorCarga);
        GravaLogIntegracao(NomeOperacao(operacao), chave, aceito ? identificadorAceito : identificadorRecusado, codigo + QStringLiteral(" - ") + mensagem,
                           aceito ? 0 : 1, FXMLRequest(), semResposta ? QString() : FXMLResponse());
    }
    if (!aceito)
        throw Exception(TextoRecusa(retorno));
}

// Checks the integration, the branch code and the token in that order and stops at the first one
// missing with an exception, which ExecutaComando prints. Call it inside a command, before the
// first call to the service.
void TF_MultiCTe::ValidaConfiguracaoAPI()
{
    exibirLog(QStringLiteral("Iniciando Validação das configurações da API."), corPasso());
    if (!Q_DadosAPI->Active())
        abreDadosAPI();
    if (!(Q_DadosAPI->FieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))->AsFloat() > 0))
        throw Exception(QStringLiteral("Processo abortado! É necessário configurar a API de Integração Multi CTe."));
    if (!(Q_DadosAPI->FieldByName(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"))->AsString().trimmed().toDouble() > 0))
        throw Exception(QStringLiteral("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."));
    if (Q_DadosAPI->FieldByName(QStringLiteral("TOKEN"))->AsString().isEmpty())
        throw Exception(QStringLiteral("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API ")
                        + Q_DadosAPI->FieldByName(QStringLiteral("NOME"))->AsString() + QStringLiteral("."));
    exibirLog(QStringLiteral("Validação das configurações da API concluído."), corSucesso());
}

// Asks the service for the load's situation and stores its name in the live integration row. No
// reply, a refused code or an empty list leaves the stored situation alone. The null test has to
// come first, because the later ones dereference the reply. Of a list, the first element is used.
void TF_MultiCTe::AtualizaSituacaoCarga(int protocolo)
{
    try {
        tms::cargas::Protocolos4 p;
        p.setprotocoloIntegracaoCarga(protocolo);
        const auto r = ChamaServico(tsCargas, &tms::cargas::GetICargas, [&](tms::cargas::ICargas &s) { return s.BuscarSituacaoCarga(&p); });
        if (!r || !RetornoAceito(OperacaoTMS::BuscarSituacaoCarga, LeRetorno(*r)) || r->Objeto().isEmpty())
            return;
        const QString situacao = nomeSituacao(*r->Objeto().first());
        // The write is a separate unit after the service has answered, so no transaction is held
        // open here during the network wait.
        gravaEmTransacao(
            [&] {
                editaRomaneioVivo();
                Q_RomaneioMultiCTe->FieldByName(QStringLiteral("SITUACAO_CARGA_MULTICTE"))->SetAsString(situacao);
                Q_RomaneioMultiCTe->Post();
            },
            {Q_RomaneioMultiCTe});
    } catch (const std::exception &) {
        // The refresh is informative: the command's own outcome stands.
    }
}

// Treats the command buttons alike and ignores the data. Turning them back on through here would
// also enable Cancela or the print buttons for a load that was never sent, so ExecutaComando
// restores them in another way.
void TF_MultiCTe::habilitaComandos(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{B_Localiza, btnEnviarNFe, btnResolveNFe, btnCancelaNFe, btnVisualizaCTe, btnImprimeCTe,
                                                       btnVisualizaMDFe, btnImprimeMDFe, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        w->setEnabled(on);
}

// Entry point for the window's commands. A command reports failure by throwing; the text goes to
// the log and the refresh below runs in either case. protocolo names the load to ask about; 0 or
// less means the one in the live row.
void TF_MultiCTe::ExecutaComando(const std::function<void()> &comando, int protocolo)
{
    if (m_emComando)
        return;  // the log's message processing lets a second click through
    m_emComando = true;
    habilitaComandos(false);
    // Handlers are tried in order, so EAbort is caught before the general case and ends the
    // command without a line in the log, as when the user gives up.
    try {
        comando();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), corErro());
    }
    // Must be cleared before B_LocalizaClick runs, since that method keeps the buttons off while
    // the flag is set.
    m_emComando = false;
    // These five do not depend on the load's state. Resolve, Cancela and the view and print
    // buttons stay off until B_LocalizaClick has read the data and decided on each.
    for (QWidget *w : std::initializer_list<QWidget *>{B_Localiza, btnEnviarNFe, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        w->setEnabled(true);
    // The command may have created, changed or cancelled the row, so the live one is looked up
    // again before its protocol is used.
    Q_RomaneioMultiCTe->Close();
    Q_RomaneioMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    try {
        Q_RomaneioMultiCTe->Open();
        // A protocol given by the caller comes first and works even when there is no live row.
        // Otherwise the stored one is used, if it is not null; with neither, the service is not
        // asked. The window is read last so that it shows the situation just stored.
        if (protocolo > 0)
            AtualizaSituacaoCarga(protocolo);
        else if (!Q_RomaneioMultiCTe->IsEmpty() && !Q_RomaneioMultiCTe->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->IsNull())
            AtualizaSituacaoCarga(Q_RomaneioMultiCTe->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger());
        B_LocalizaClick(B_Localiza);
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), corErro());
    }
}
