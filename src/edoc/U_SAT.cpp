// The CF-e SAT client: the coupon's SAT settings and their checks, the CF-e TX2 text, and the
// send, query, cancel and print requests to the point of sale's SAT address.
#include "edoc/U_SAT.h"
#include "sys/TempFiles.h"

#include "db/Database.h"
#include "db/Query.h"
#include "module/Global_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <memory>

// Turns a coupon's database rows into tag=value text, posts it over HTTP and writes the SAT's
// verdict back to the coupon row. A constructor loads the address and printer and, when opened for
// a coupon, its id and the answer delimiter; the requests depend on those fields. Sending chains
// build, post, store text, parse, query and print, and it is the query that updates the coupon's
// situation. The answer readers cut the text at the delimiter and leave the parts in fields that
// later steps and the getters use. The HTTP client sits in F_SAT, created by the first live client
// and deleted with the last.
TF_SAT *F_SAT = nullptr;

namespace {

// Raised by both constructors and lowered in soltaFormulario; F_SAT must stay valid while this is
// above zero.
int g_clientes = 0;  // the clients alive that share F_SAT

using edoc_sql::Leitura;

// Normal-regime CSTs, the Simples codes and the taxed ones.
#define SAT_CST_NORMAL(c)                                                                                                                  \
    "(SUBSTR(" c ", 1, 1) IN ('0','1','2') AND SUBSTR(" c ", 2, 2) IN ('00','10','20','30','40','41','50','51','60','70','90'))"
// No code here passes SAT_CST_NORMAL: '102' starts with 1 but its last two digits, '02', are not
// in that list, and '500' fails on the first digit. The item query relies on this split to fill
// either CST_N07 or CSOSN_N10, not both.
#define SAT_CST_SIMPLES "'101','102','201','202','500','900'"
// Codes whose ICMS rate is written to the text. '000' is listed, so pICMS_N08 gets a value; '060'
// is not, so the column is null and GerarTags leaves the tag out.
#define SAT_CST_BASE "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900'"

// Everything but the PDV row is outer-joined, so a missing parameter, customer or city comes back
// as null and the constructor can name the setting at fault instead of finding no row. When the
// coupon has a rural property, its address and CEP replace the customer's. City and UF are reached
// through the CEP, so an unregistered CEP empties both. INFORMADO_CLIENTE is 0 just for the
// all-zero CPF; a null CPF gives 1 and so demands a full address.
const char *const kSqlPdvCupom =
    "SELECT /*PRG#4441*/ PDV.SEQUENCIAL_PDV, PDV.NFCE_IMPRESSORA, PDV.SAT_SERIE, PDV.SAT_PORTA, PDV.SAT_IP, PDV.SAT_VERSAO, PDV.SAT_SIGN_AC,\n"
    "       PDV.FORMA_IMPRESSAO, C.NUMERO_CUPOM, C.CHAVE_ACESSO, C.SITUACAO, C.CRIACAO_USER, C.TIPO_EMISSAO_NFCE,\n"
    "       PE.SAT_DELIMITADOR, PE.CNPJ_SOFTWARE_HOUSE, PE.SAT_ID_MODELO_DOCUMENTO,\n"
    "       CASE WHEN C.CPF = '00000000000' THEN 0 ELSE 1 END INFORMADO_CLIENTE,\n"
    "       TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.ENDERECO, CLI.ENDERECO)) CLI_END,\n"
    "       TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.BAIRRO, CLI.BAIRRO)) CLI_BAIRRO,\n"
    "       INITCAP(CID.NOME) CLI_MUNI, CID.UF CLI_UF\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  JOIN NOVRA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEP ON CEP.CEP = NVL2(PR.ID_PROPRIEDADE_RURAL, PR.CEP, CLI.CEP)\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CID ON CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE\n"
    " WHERE C.ID_CUPOM = :ID_CUPOM";

// Lookup by point of sale, without a coupon: it brings what addressing and printing need, but no
// delimiter and no software-house data.
const char *const kSqlParametroPdv =
    "SELECT /*PRG#4442*/ SAT_PORTA, SAT_IP, SEQUENCIAL_PDV, NFCE_IMPRESSORA, SAT_SERIE, FORMA_IMPRESSAO FROM NOVRA_PDV.PDV WHERE SEQUENCIAL_PDV = :SEQUENCIAL_PDV";

// Column aliases are the tag names and their order is the order of the lines, so a new tag must go
// before FIM; what follows FIM is not written. Environment '2' swaps the company's identifiers for
// fixed ones. Without a property CNPJ, a 14-character C.CPF fills CNPJ_E02, while a shorter one,
// such as 11 digits, fills CPF_E03 and leaves CNPJ_E02 as a blank, which still yields an empty
// "CNPJ_E02=" line because it is not null. The all-zero CPF nulls the address columns, so those
// lines vanish.
const char *const kSqlTagsSAT =
    "SELECT /*PRG#4443*/ TRIM(PDV.SAT_VERSAO) versaoDadosEnt_A03,\n"
    "       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFCE = '2' THEN '22222222222222' ELSE PE.CNPJ_SOFTWARE_HOUSE END CNPJ_B11,\n"
    "       TRIM(PDV.SAT_SIGN_AC) signAC_B12,\n"
    "       LPAD(TO_CHAR(PDV.SEQUENCIAL_PDV), 3, '0') numeroCaixa_B14,\n"
    "       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFCE = '2' THEN '11111111111111' ELSE LPAD(NOVRA_PDV.SO_NUMERO(E.CNPJ), 14, '0') END CNPJ_C02,\n"
    "       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFCE = '2' THEN '111111111111' ELSE NVL(NOVRA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ') END IE_C12,\n"
    "       ' ' IM_C13, ' ' cRegTribISSQN_C15, 'N' indRatISSQN_C16,\n"
    "       CASE WHEN PR.CNPJ IS NULL THEN\n"
    "                 CASE WHEN LENGTH(C.CPF) = 14 AND NVL(CID.UF, ' ') <> 'EX' THEN C.CPF ELSE ' ' END\n"
    "            WHEN C.CPF IS NOT NULL THEN NOVRA_PDV.SO_NUMERO(PR.CNPJ) ELSE NULL END CNPJ_E02,\n"
    "       CASE WHEN PR.CNPJ IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000' AND NVL(CID.UF, ' ') <> 'EX' THEN C.CPF\n"
    "            ELSE NULL END CPF_E03,\n"
    "       CLI.NOME XNOME_E04,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.ENDERECO, CLI.ENDERECO)) END xLgr_G02,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE NVL(TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.NUMERO, CLI.NUMERO)), 'S/N') END nro_G03,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE NVL2(PR.ID_PROPRIEDADE_RURAL, PR.BAIRRO, CLI.BAIRRO) END xBairro_G05,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE INITCAP(CID.NOME) END xMun_G06,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CID.UF END UF_G07,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(C.VALOR_TRIBUTOS_APROXIMADO, 0) > 0 THEN C.VALOR_TRIBUTOS_APROXIMADO\n"
    "                                        ELSE NVL(C.VALOR_TOTAL_TRIBUTOS, 0) END, 2) vCFeLei12741_W22,\n"
    "       1 FIM, C.ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  JOIN NOVRA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
    "  LEFT JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEP ON CEP.CEP = NVL2(PR.ID_PROPRIEDADE_RURAL, PR.CEP, CLI.CEP)\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CID ON CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// NITEM is counted by insertion sequence with the item id as tie-breaker, so numbers run from 1
// without gaps and repeat between runs. Codes lose their dots and are zero-filled: a 7-digit NCM
// 1234567 becomes 01234567, while '99' stays as it is. ICMS '060' is split into origin 0 and CST
// 60. For PIS and COFINS, '01', '02' and codes outside '01' to '09' carry base and rate, the rate
// divided by 100 (1.65 gives 0.0165); '03' carries the quantity pair instead, and '04' to '09'
// just the code.
const char *const kSqlTagsSatItem =
    "SELECT /*PRG#4444*/ X.NITEM nItem_H02, X.CODIGO_PRODUTO cProd_I02, X.DESCRICAO xProd_I04,\n"
    "       CASE WHEN TRIM(X.NCM) = '99' THEN '99' ELSE LPAD(TRIM(REPLACE(X.NCM, '.', '')), 8, '0') END NCM_I05,\n"
    "       CASE WHEN TRIM(X.CEST) IS NULL THEN NULL ELSE LPAD(TRIM(REPLACE(X.CEST, '.', '')), 7, '0') END CEST_I05C,\n"
    "       X.CFOP CFOP_I06, X.UNIDADE uCom_I07,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 4) qCom_I08, NOVRA_PDV.FORMAT_VALOR_NFCE(X.VALOR_UNITARIO, 2) vUnCom_I09,\n"
    "       'A' indRegra_I11,\n"
    "       CASE WHEN X.DESCONTO = 0 THEN NULL ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(X.DESCONTO, 2) END vDesc_I12,\n"
    "       CASE WHEN X.ACRESCIMO = 0 THEN NULL ELSE NOVRA_PDV.FORMAT_VALOR_NFCE(X.ACRESCIMO, 2) END vOutro_I13,\n"
    "       NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(X.VALOR_TRIBUTOS_APROXIMADO, 0) > 0 THEN X.VALOR_TRIBUTOS_APROXIMADO\n"
    "                                        ELSE NVL(X.VALOR_TOTAL_TRIBUTOS, 0) END, 2) VITEM12741_M02,\n"
    "       CASE WHEN " SAT_CST_NORMAL("X.ICMS_CST") " OR X.ICMS_CST IN (" SAT_CST_SIMPLES ")\n"
    "            THEN CASE WHEN X.ICMS_ORIGEM = 9 THEN 0 ELSE X.ICMS_ORIGEM END ELSE NULL END Orig_N06,\n"
    "       CASE WHEN " SAT_CST_NORMAL("X.ICMS_CST") " THEN SUBSTR(X.ICMS_CST, 2, 2) ELSE NULL END CST_N07,\n"
    "       CASE WHEN X.ICMS_CST IN (" SAT_CST_BASE ") THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.ICMS_ALIQUOTA, 2) ELSE NULL END pICMS_N08,\n"
    "       CASE WHEN X.ICMS_CST IN (" SAT_CST_SIMPLES ") THEN SUBSTR(X.ICMS_CST, 2, 2) ELSE NULL END CSOSN_N10,\n"
    "       X.PIS_CST CST_Q07,\n"
    "       CASE WHEN X.PIS_CST IN ('01', '02') OR X.PIS_CST NOT IN ('01','02','03','04','05','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_BASE, 2) ELSE NULL END vBC_Q08,\n"
    "       CASE WHEN X.PIS_CST IN ('01', '02') OR X.PIS_CST NOT IN ('01','02','03','04','05','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_ALIQUOTA / 100, 4) ELSE NULL END pPIS_Q09,\n"
    "       CASE WHEN X.PIS_CST = '03' THEN TO_CHAR(X.QUANTIDADE) ELSE NULL END qBCProd_Q11,\n"
    "       CASE WHEN X.PIS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.PIS_VALOR, 2) ELSE NULL END vAliqProd_Q12,\n"
    "       X.COFINS_CST CST_S07,\n"
    "       CASE WHEN X.COFINS_CST IN ('01', '02') OR X.COFINS_CST NOT IN ('01','02','03','04','05','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_BASE, 2) ELSE NULL END vBC_S08,\n"
    "       CASE WHEN X.COFINS_CST IN ('01', '02') OR X.COFINS_CST NOT IN ('01','02','03','04','05','06','07','08','09')\n"
    "            THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_ALIQUOTA / 100, 4) ELSE NULL END pCOFINS_S09,\n"
    "       CASE WHEN X.COFINS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 2) ELSE NULL END qBCProd_S11,\n"
    "       CASE WHEN X.COFINS_CST = '03' THEN NOVRA_PDV.FORMAT_VALOR_NFCE(X.COFINS_VALOR, 2) ELSE NULL END vAliqProd_S12,\n"
    "       1 FIM, X.ID_CUPOM_ITEM\n"
    "  FROM (SELECT I.*, ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM) NITEM,\n"
    "               P.DESCRICAO, P.UNIDADE, CF.NCM, CF.CEST, N.CFOP,\n"
    "               NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0) DESCONTO,\n"
    "               NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0) ACRESCIMO\n"
    "          FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "          LEFT JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "          LEFT JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    "          LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA\n"
    "         WHERE I.ID_CUPOM = :P_ID_CUPOM) X\n"
    " ORDER BY X.NITEM";

// Payments come from two branches. Rows of origin 'T' count if they have a 'CRT' operation and no
// 'CNC' one; rows of origin 'M' or null count as they are. In the second branch, form '01' has the
// change added back: a stored 42.00 with 8.00 of change is sent as 50.00. Sorting by the receipt
// id mixes both branches in one order.
const char *const kSqlTagsRecebCupom =
    "SELECT /*PRG#4445*/ X.CMP cMP_WA03, X.VMP vMP_WA04, 1 FIM\n"
    "  FROM (SELECT R.ID_CUPOM_RECEBIMENTO ORDEM, F.CODIGO_FORMA_PGTO_SEFAZ CMP, NOVRA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) VMP\n"
    "          FROM NOVRA_PDV.CUPOM_RECEBIMENTO R\n"
    "          LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO\n"
    "         WHERE R.ID_CUPOM = :P_ID_CUPOM AND R.ORIGEM = 'T'\n"
    "           AND EXISTS (SELECT 1 FROM NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO_OPERACAO = 'CRT')\n"
    "           AND NOT EXISTS (SELECT 1 FROM NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO_OPERACAO = 'CNC')\n"
    "        UNION ALL\n"
    "        SELECT R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ,\n"
    "               NOVRA_PDV.FORMAT_VALOR_NFCE(CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN R.VALOR + NVL(C.VALOR_TROCO, 0) ELSE R.VALOR END, 2)\n"
    "          FROM NOVRA_PDV.CUPOM_RECEBIMENTO R\n"
    "          JOIN NOVRA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    "          LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO\n"
    "         WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M') X\n"
    " ORDER BY X.ORDEM";

// Reads the first row only. No row, or a column the result lacks, gives an empty string, so the
// callers' isEmpty checks cover a missing row, a null and a blank value alike.
QString lidoTexto(const Leitura &l, const char *coluna)
{
    // Must come before the text is read: an empty result has no row 0.
    if (l.vazia())
        return QString();
    const int c = l.coluna(QString::fromLatin1(coluna));
    return c < 0 ? QString() : l.texto(0, c).trimmed();
}

}  // namespace

// --- The data form ---------------------------------------------------------------------------------

TF_SAT::TF_SAT()
{
    // Set once on the shared client, so it holds for the requests of all TSAT objects that use
    // this F_SAT.
    IdHTTP1.ReadTimeout = 120000;
    // The SAT answers on plain http only, on the plant's own network: its account cookie goes so.
    IdHTTP1.AllowBasicOverHttp = true;
}

// Pairs the two strings by position: 'ç' is at index 1 of the first and becomes the 'c' at index 1
// of the second, and "Nº" becomes "N.". Characters not listed pass through unchanged.
QString TF_SAT::ReplaceCaracteres(const QString &valor)
{
    // Both strings must keep the same length and order, because an index found in this one is used
    // directly in the other; a letter added to just one of them shifts the pairs after it or runs
    // past the end.
    static const QString de = QStringLiteral("áçéíóúàèìòùâêîôûãõËÜÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString r = valor;
    for (QChar &c : r) {
        const int i = int(de.indexOf(c));
        if (i >= 0)
            c = para.at(i);
    }
    return r;
}

// Appends name=value lines to the list the caller is building and adds no opening or closing
// marks; GerarTX2Sat puts those around it. The row index is not checked here, so the caller must
// know that the row exists.
void TF_SAT::GerarTags(QStringList &arquivo, const Leitura &Q_Tags, int linha)
{
    for (int c = 0; c < Q_Tags.colunas(); ++c) {
        // The queries end their tags with a FIM column, after which come ids that must not reach
        // the text.
        if (Q_Tags.nome(c).compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0)
            break;
        // Null drops the tag altogether, whereas a blank ' ' from the query is not null and comes
        // out as a name with an empty value. The queries use the two on purpose-built columns, so
        // changing a ' ' to NULL in the SQL removes a line from the text.
        if (Q_Tags.nulo(linha, c))
            continue;
        // Accents are replaced first and trimming comes last, so blanks at the ends of the final
        // value do not reach the line.
        arquivo << Q_Tags.nome(c) + QLatin1Char('=') + JuntaLinhas(ReplaceCaracteres(Q_Tags.texto(linha, c))).trimmed();
    }
}

// --- The client --------------------------------------------------------------------------------------

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao)
{
    if (!F_SAT)
        F_SAT = new TF_SAT;
    // Counted before the try block, so that the catch can give back exactly this one count. A
    // constructor that throws never gets its destructor run, hence the explicit release there.
    ++g_clientes;
    try {
        // tcDBE: the host's coupon connection; tcBDE: the module's own.
        TDatabase *base = nullptr;
        if (tipoConexao == TTipoConexao::tcDBE) {
            if (!Global_Library || !Global_Library->DBXConnection || !Global_Library->DBXConnection->Connected())
                throw Exception(QStringLiteral("Atenção! A conexão dos cupons (DBXConnection) não foi informada pelo sistema. "
                                               "Abra a operação a partir do PDV ou do Gerenciador eDoc."));
            base = Global_Library->DBXConnection;
        } else {
            base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        }
        // Kept by name, not by pointer: later steps look the connection up again with
        // FindDatabase, so the coupon is read and its situation written on the same one.
        FNomeBase = base->DatabaseName();
        const Leitura q(base, QString::fromLatin1(kSqlPdvCupom), {{QStringLiteral("ID_CUPOM"), id_cupom}});
        FPortaSat = lidoTexto(q, "SAT_PORTA");
        FIpSat = lidoTexto(q, "SAT_IP");
        FSequencialPDV = lidoTexto(q, "SEQUENCIAL_PDV").toDouble();
        FNumeroCupom = lidoTexto(q, "NUMERO_CUPOM");
        // Read without lidoTexto, whose trimming would destroy a delimiter made of blanks or
        // damage one that begins or ends with them.
        FDelimitador = q.vazia() ? QString() : q.texto(0, q.coluna(QStringLiteral("SAT_DELIMITADOR")));
        FNomeImpressora = lidoTexto(q, "NFCE_IMPRESSORA");
        FSerie = lidoTexto(q, "SAT_SERIE");
        FFormaImpressao = lidoTexto(q, "FORMA_IMPRESSAO");
        // Format 'f' with no decimals keeps large ids in plain digits: 12345678 stays "12345678"
        // where the default format would give "1.23457e+07". This text goes into the IdIntegracao
        // line, the query URL and the updates.
        FIdCupom = QString::number(id_cupom, 'f', 0);
        // A coupon id that matches no row leaves these fields empty, so it is stopped here as
        // well, with this same message.
        if (FPortaSat.isEmpty() || FIpSat.isEmpty())
            throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
        if (FDelimitador.isEmpty())
            throw Exception(QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na novra_pdv.parametros campo "
                                           "sat_delimitador."));
        if (lidoTexto(q, "CNPJ_SOFTWARE_HOUSE").isEmpty())
            throw Exception(QStringLiteral("O CNPJ da Software House não está parametrizado."));
        if (lidoTexto(q, "SAT_VERSAO").isEmpty())
            throw Exception(QStringLiteral("A versão do SAT utilizado não está parametrizada."));
        if (lidoTexto(q, "SAT_ID_MODELO_DOCUMENTO").isEmpty())
            throw Exception(QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado."));
        if (lidoTexto(q, "SAT_SIGN_AC").isEmpty())
            throw Exception(QStringLiteral("A assinatura do SAT não está parametrizada."));
        // The address is demanded when the coupon names a customer, because the tags query then
        // writes it to the text. UF is tested first, since an unregistered CEP empties it together
        // with the city.
        if (lidoTexto(q, "INFORMADO_CLIENTE") == QLatin1String("1")) {
            if (lidoTexto(q, "CLI_UF").isEmpty())
                throw Exception(QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."));
            if (lidoTexto(q, "CLI_MUNI").isEmpty())
                throw Exception(QStringLiteral("O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do cliente."));
            if (lidoTexto(q, "CLI_BAIRRO").isEmpty())
                throw Exception(QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."));
            if (lidoTexto(q, "CLI_END").isEmpty())
                throw Exception(QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do cliente."));
        }
    } catch (...) {
        // Balances the count taken above and deletes F_SAT if this was its sole client; the error
        // then goes on unchanged to the caller.
        soltaFormulario();
        throw;
    }
}

// Opens a client for a point of sale without a coupon. FIdCupom and FDelimitador stay empty, so it
// suits printing by access key; the methods that parse an answer would stop at exigeDelimitador,
// which refuses an empty delimiter.
TSAT::TSAT(double sequencialPDV)
{
    if (!F_SAT)
        F_SAT = new TF_SAT;
    ++g_clientes;
    try {
        TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        FNomeBase = base->DatabaseName();
        const Leitura q(base, QString::fromLatin1(kSqlParametroPdv), {{QStringLiteral("SEQUENCIAL_PDV"), sequencialPDV}});
        FPortaSat = lidoTexto(q, "SAT_PORTA");
        FIpSat = lidoTexto(q, "SAT_IP");
        FSequencialPDV = lidoTexto(q, "SEQUENCIAL_PDV").toDouble();
        FNomeImpressora = lidoTexto(q, "NFCE_IMPRESSORA");
        FSerie = lidoTexto(q, "SAT_SERIE");
        FFormaImpressao = lidoTexto(q, "FORMA_IMPRESSAO");
        // An unknown point of sale ends here too, since its empty result leaves both fields blank.
        if (FPortaSat.isEmpty() || FIpSat.isEmpty())
            throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    } catch (...) {
        soltaFormulario();
        throw;
    }
}

TSAT::~TSAT() { soltaFormulario(); }

void TSAT::soltaFormulario()
{
    // The data form goes with the last client that uses it.
    if (g_clientes > 0 && --g_clientes == 0) {
        delete F_SAT;
        F_SAT = nullptr;
    }
}

// --- Requests ----------------------------------------------------------------------------------------

QString TSAT::endereco(const QString &caminho) const
{
    // The path must start with a slash, as nothing is put between it and the port.
    return QStringLiteral("http://") + FIpSat + QLatin1Char(':') + FPortaSat + caminho;
}

net::HttpHeaders TSAT::cabecalhos() const
{
    // The SAT endpoint's account is the installation's, never one written into the program.
    const QString cnpj = sys::setting(QStringLiteral("sat/cnpj")).toString().trimmed();
    const QString grupo = sys::setting(QStringLiteral("sat/grupo")).toString().trimmed();
    const QString usuario = sys::setting(QStringLiteral("sat/usuario")).toString().trimmed();
    // Unlike the other three values, the password is not trimmed, since blanks may belong to it.
    const QString senha = sys::setting(QStringLiteral("sat/senha")).toString();
    if (cnpj.isEmpty() || grupo.isEmpty() || usuario.isEmpty() || senha.isEmpty())
        throw Exception(QStringLiteral("Atenção! A conta do SAT (CNPJ, grupo, usuário e senha) não está configurada nas preferências do sistema."));
    // Each value is encoded by itself, so the '&', '=' and ';' that separate the parts of the
    // cookie stay literal.
    const QByteArray cookie = (QStringLiteral("ManagerAPIWeb=cnpj=") + CodificaURL(cnpj) + QStringLiteral("&grupo=") + CodificaURL(grupo) +
                               QStringLiteral("&usuario=") + CodificaURL(usuario) + QStringLiteral("&senha=") + CodificaURL(senha) + QLatin1Char(';'))
                                  .toUtf8();
    return {{QByteArrayLiteral("Cookie"), cookie}, {QByteArrayLiteral("Content-Language"), QByteArrayLiteral("pt-br")},
            {QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")}};
}

// Expects a path whose query values are already encoded. A non-success status becomes an
// exception, so callers that get text back need to examine just the SAT's own message in it.
QString TSAT::get(const QString &caminho) const
{
    net::HttpRequest r;
    r.url = endereco(caminho);
    r.headers = cabecalhos();
    const net::HttpResponse resposta = F_SAT->IdHTTP1.send(r);
    if (!resposta.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(resposta.status).arg(resposta.reason));
    return resposta.decodedText();
}

// Takes the raw text and passes all of it through CodificaURL as one string, so callers must not
// encode parts beforehand, unlike with get.
QString TSAT::post(const QString &caminho, const QString &texto) const
{
    net::HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = endereco(caminho);
    r.headers = cabecalhos();
    r.body = CodificaURL(texto).toUtf8();
    r.contentType = QStringLiteral("application/x-www-form-urlencoded");
    const net::HttpResponse resposta = F_SAT->IdHTTP1.send(r);
    if (!resposta.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(resposta.status).arg(resposta.reason));
    return resposta.decodedText();
}

// --- Answers -------------------------------------------------------------------------------------------

namespace {

// Returns the field at the front without consuming it; pulaCampo is the step that moves on. On
// "12|34|56" it gives "12". With no delimiter left, the whole remainder is the last field.
QString leCampo(const QString &resto, const QString &d)
{
    const int i = int(resto.indexOf(d));
    return i < 0 ? resto : resto.left(i);
}

// Drops the front field and its delimiter: "12|34|56" becomes "34|56". After the last field the
// text becomes empty, so further reads give empty fields instead of failing. The delimiter's full
// size is skipped, so it may be longer than one character.
void pulaCampo(QString &resto, const QString &d)
{
    const int i = int(resto.indexOf(d));
    resto = i < 0 ? QString() : resto.mid(i + d.size());
}

}  // namespace

// Run on an answer before its fields are parsed, because an error answer has a different layout.
// The word is matched in either case, the two leading fields are dropped and the remainder becomes
// the message: "EXCEPTION|E1|Falha" is thrown as " Falha".
void TSAT::ValidarExcecao(const QString &resposta) const
{
    if (!resposta.toUpper().contains(QLatin1String("EXCEPTION")))
        return;
    QString resto = resposta;
    pulaCampo(resto, FDelimitador);
    pulaCampo(resto, FDelimitador);
    throw Exception(QLatin1Char(' ') + resto);
}

void TSAT::exigeDelimitador(const QString &resposta) const
{
    // An empty delimiter is refused explicitly, since contains() is true for an empty string and
    // the field readers would then never advance.
    if (FDelimitador.isEmpty() || !resposta.contains(FDelimitador))
        throw Exception(QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador configurado "
                                       "no NeverStop, por favor verifique."));
}

// Expects protocol, key, status, description. "55|3519|06000|Ok" sets FProtocolo to 55, FChave to
// 3519 and FStat to 06000. The status is also returned so that the caller can test it at once, and
// FChave is what the printing step after a send uses.
QString TSAT::LerRetornoEnvio(const QString &resposta)
{
    exigeDelimitador(resposta);
    QString resto = resposta;
    FProtocolo = leCampo(resto, FDelimitador);
    pulaCampo(resto, FDelimitador);
    FChave = leCampo(resto, FDelimitador);
    pulaCampo(resto, FDelimitador);
    FStat = leCampo(resto, FDelimitador);
    const int i = int(resto.indexOf(FDelimitador));
    // Takes the text from the next delimiter onwards, that delimiter included; later delimiters
    // are kept as part of the description.
    FDescricao = i < 0 ? QString() : resto.mid(i);
    return FStat;
}

// The same reading as for a send, but this answer has no key field: the status is second, and
// FChave keeps whatever it held before.
QString TSAT::LerRetornoCancelamento(const QString &resposta)
{
    exigeDelimitador(resposta);
    QString resto = resposta;
    FProtocolo = leCampo(resto, FDelimitador);
    pulaCampo(resto, FDelimitador);
    FStat = leCampo(resto, FDelimitador);
    const int i = int(resto.indexOf(FDelimitador));
    FDescricao = i < 0 ? QString() : resto.mid(i);
    return FStat;
}

void TSAT::LerRetornoConsulta(const QString &resposta)
{
    exigeDelimitador(resposta);
    QString resto = resposta;
    QStringList campos;
    // Ten fields are collected whatever the answer's length; missing ones come out empty, so the
    // fixed indexes below are always in range.
    for (int k = 0; k < 10; ++k) {
        campos << leCampo(resto, FDelimitador);
        pulaCampo(resto, FDelimitador);
    }
    FChave = campos.at(0);
    FStat = campos.at(2);
    // A value in the form yyyy-mm-dd loses its dashes, then positions 6-7, 4-5 and 0-3 are joined
    // as dd/mm/yyyy, the form the update's TO_DATE expects. Fewer than 8 characters leave the date
    // empty.
    const QString data = QString(campos.at(4)).remove(QLatin1Char('-'));
    FDataEmissao = data.size() >= 8 ? data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4) : QString();
    FHoraEmissao = campos.at(5);
    FNumeroCupomConsulta = campos.at(6);
    // From here on numeroCupom() gives the number reported by the SAT in place of the one read
    // from the coupon row.
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = campos.at(9);
}

// --- The coupon row -------------------------------------------------------------------------------------

void TSAT::GravarTX2Cupom(const QString &texto)
{
    try {
        // This update runs on the host's coupon connection whichever connection type the client
        // was opened with, so DBXConnection must be set even for a tcBDE client.
        if (!Global_Library || !Global_Library->DBXConnection)
            throw Exception(QStringLiteral("Conexão dos cupons não informada."));
        TQuery q;
        q.SetDatabaseName(Global_Library->DBXConnection->DatabaseName());
        q.SQL.SetText(QStringLiteral("BEGIN UPDATE /*PRG#4446*/ NOVRA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM; END;"));
        q.ParamByName(QStringLiteral("TXT2"))->SetAsString(texto);
        q.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsString(FIdCupom);
        // No commit is issued here; the change belongs to whatever transaction that connection
        // has.
        q.ExecSQL();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + QString::fromUtf8(e.what()));
    }
}

// Writes the outcome of the last query, so LerRetornoConsulta must have filled the key, number and
// date fields first. The WHERE clause skips a row already in this situation, which makes repeated
// queries harmless to it. Oracle treats an empty string as null, so an empty situation matches no
// row and leaves the coupon as it was.
void TSAT::GravarSituacaoCupom(const QString &situacao)
{
    try {
        TQuery q;
        q.SetDatabaseName(FNomeBase);
        q.SQL.SetText(QStringLiteral("UPDATE /*PRG#4447*/ NOVRA_PDV.CUPOM\n"
                                     "   SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE_ACESSO, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE_NFE = :SERIE_NFE,\n"
                                     "       DATA_AUTORIZACAO = CASE WHEN :SITUACAO = 'A'\n"
                                     "                               THEN NVL(DATA_AUTORIZACAO, TO_DATE(:DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS'))\n"
                                     "                               ELSE DATA_AUTORIZACAO END\n"
                                     " WHERE ID_CUPOM = :ID_CUPOM AND NVL(SITUACAO, ' ') <> :SITUACAO"));
        q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(FChave);
        q.ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsString(FNumeroCupomConsulta);
        q.ParamByName(QStringLiteral("SERIE_NFE"))->SetAsString(FSerie);
        // An empty date is passed alone, without the time, because a time by itself would not fit
        // the TO_DATE mask. The date is used for situation 'A', and just when the row has no
        // authorisation date yet; a cancellation keeps the existing one.
        q.ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsString(FDataEmissao.isEmpty() ? QString() : FDataEmissao + QLatin1Char(' ') + FHoraEmissao);
        q.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsString(FIdCupom);
        q.ExecSQL();
        TDatabase *db = TDatabase::FindDatabase(FNomeBase);
        // The commit ends the whole open transaction on this connection, so other pending work of
        // the caller on it is made permanent too.
        if (db && db->InTransaction())
            db->Commit();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Falha ao atualizar o cupom! ") + QString::fromUtf8(e.what()));
    }
}

// --- Operations ------------------------------------------------------------------------------------------

void TSAT::GerarTX2Sat(int, TNFCe &rCFe, TDataSet *q_Parametros, TRichEdit *)
{
    try {
        TDatabase *base = TDatabase::FindDatabase(FNomeBase);
        QStringList lista;
        lista << QStringLiteral("Formato=tx2") << QStringLiteral("IdIntegracao=") + FIdCupom << QStringLiteral("INCLUIR");
        const Leitura tags(base, QString::fromLatin1(kSqlTagsSAT), {{QStringLiteral("P_ID_CUPOM"), rCFe.id_NFCe}});
        if (!tags.vazia())
            TF_SAT::GerarTags(lista, tags, 0);
        const Leitura itens(base, QString::fromLatin1(kSqlTagsSatItem), {{QStringLiteral("P_ID_CUPOM"), FIdCupom.toDouble()}});
        for (int i = 0; i < itens.linhas(); ++i) {
            lista << QStringLiteral("INCLUIRITEM");
            TF_SAT::GerarTags(lista, itens, i);
            lista << QStringLiteral("SALVARITEM");
        }
        const Leitura pagamentos(base, QString::fromLatin1(kSqlTagsRecebCupom), {{QStringLiteral("P_ID_CUPOM"), FIdCupom.toDouble()}});
        for (int i = 0; i < pagamentos.linhas(); ++i) {
            lista << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            TF_SAT::GerarTags(lista, pagamentos, i);
            lista << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
        // The parameter dataset is optional. The printer line is added for print form 'E' with a
        // printer name; a null or closed dataset, or a missing field, just leaves it out.
        if (q_Parametros && q_Parametros->Active() && !q_Parametros->IsEmpty()) {
            TField *forma = q_Parametros->FindField(QStringLiteral("FORMA_IMPRESSAO"));
            TField *impressora = q_Parametros->FindField(QStringLiteral("NFCE_IMPRESSORA"));
            if (forma && impressora && forma->AsString().trimmed() == QLatin1String("E") && !impressora->AsString().trimmed().isEmpty())
                lista << QStringLiteral("Impressora=") + impressora->AsString().trimmed();
        }
        lista << QStringLiteral("SALVAR");
        // Assigned at the very end, so a failure while reading leaves the caller's record with its
        // previous lines.
        rCFe.NFCe = lista;
    } catch (const std::exception &e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// Runs the whole issue of a coupon. An error from the steps inside is rethrown with one common
// heading, so the caller gets a single message whichever step failed.
TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe &rCFe, TDataSet *q_Parametros, TRichEdit *mmFita)
{
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        const QString texto = rCFe.NFCe.join(QStringLiteral("\r\n"));
        const QString resposta = post(QStringLiteral("/ManagerAPIWeb/nfce/envia"), texto);
        // Stored after the post but before the answer is judged: a rejected coupon keeps the text
        // that was sent, while a failed connection leaves TXT2 untouched.
        GravarTX2Cupom(texto);
        ValidarExcecao(resposta);
        if (resposta.isEmpty())
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        if (LerRetornoEnvio(resposta) != QLatin1String("06000"))
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + resposta);
        // The send answer lacks the document number and the issue date, so the coupon is queried
        // right away; that step also updates the coupon row. Printing follows it, so a print error
        // comes after the situation has been recorded.
        TRetornoManager retorno = ConsultarCFeSAT();
        ImprimirCFE(FChave);
        return retorno;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") + QString::fromUtf8(e.what()));
    }
}

// Looks the coupon up by FIdCupom, the same id sent as IdIntegracao, so it works even when the
// access key is not known yet.
TRetornoManager TSAT::ConsultarCFeSAT()
{
    const QString resposta = get(QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") + FIdCupom);
    if (resposta.isEmpty())
        throw Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    // Tested before the general checks, which could end the same answer as a plain Exception; the
    // separate type lets a caller tell "not there" from a failure.
    if (resposta.contains(QLatin1String("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    ValidarExcecao(resposta);
    LerRetornoConsulta(resposta);
    TRetornoManager retorno;
    retorno.numero_documento = FNumeroCupomConsulta;
    retorno.chaveAcesso = FChave;
    // The SAT's status is mapped to the coupon's letter and a return code: 06000 gives 'A' and
    // 100, 07000 gives 'C' and 101. Another status fills none of the three fields here.
    if (FStat == QLatin1String("06000")) {
        retorno.situacao = QStringLiteral("A");
        retorno.codigoRetorno = QStringLiteral("100");
        retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == QLatin1String("07000")) {
        retorno.situacao = QStringLiteral("C");
        retorno.codigoRetorno = QStringLiteral("101");
        retorno.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    GravarSituacaoCupom(retorno.situacao);
    return retorno;
}

// A refusal is not thrown: it returns with just a description, so the caller must test situacao
// for 'C'. The coupon row is not written here either.
TRetornoManager TSAT::CancelarCFESAT(const QString &Chave_Acesso, const QString &)
{
    // The SAT takes no justification; the caller keeps the user's.
    const QString resposta = post(QStringLiteral("/ManagerAPIWeb/nfce/cancela"), QStringLiteral("chavenota=") + Chave_Acesso);
    ValidarExcecao(resposta);
    TRetornoManager retorno;
    if (LerRetornoCancelamento(resposta) == QLatin1String("07000")) {
        retorno.situacao = QStringLiteral("C");
        retorno.descricaoRetorno = FDescricao;
    } else {
        retorno.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat + QStringLiteral(": ") + FDescricao;
    }
    return retorno;
}

QString TSAT::ImprimirCFE(const QString &chaveAcesso)
{
    try {
        // With form 'E' the SAT prints by itself, on the named printer or, if no name is set,
        // without one in the request. Any other form asks for the address of a PDF, which is
        // fetched and printed from this machine.
        if (FFormaImpressao == QLatin1String("E"))
            return get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + CodificaURL(chaveAcesso) + QStringLiteral("&Url=0") +
                       QStringLiteral("&ModoImpressao=impressora") +
                       (FNomeImpressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(FNomeImpressora)) +
                       QStringLiteral("&quantidade=1"));
        const QString resposta = get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + CodificaURL(chaveAcesso) + QStringLiteral("&Url=1") +
                                     QStringLiteral("&ModoImpressao=PDF"));
        // Only the SAT's own address serves the file.
        const QString url = resposta.trimmed();
        // The account cookie goes with the download, so the address must be the SAT's. The
        // trailing slash is part of the comparison: without it, port 80 would also match an
        // address on port 8080.
        if (!url.startsWith(endereco(QStringLiteral("/"))))
            throw Exception(QStringLiteral("Endereço do PDF fora do SAT: ") + url);
        // Calls the HTTP client directly because the address is already complete and the bytes are
        // needed as they came; TSAT::get would add the host again and return decoded text.
        const net::HttpResponse pdf = F_SAT->IdHTTP1.get(url, cabecalhos());
        // A success status may still carry an error page, so the content must also begin with the
        // PDF signature before it is saved.
        if (!pdf.ok() || !pdf.body.startsWith("%PDF"))
            throw Exception(QStringLiteral("O SAT não devolveu o PDF do cupom."));
        QString nome = chaveAcesso;
        // Leaves letters and digits only, so separators in the key cannot change the folder or
        // break the file name: "12/3-4" becomes "1234".
        nome.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        const QString arquivo = sys::privateTempPath(nome + QStringLiteral(".pdf"));
        QFile f(arquivo);
        // A short write counts as a failure as well, so a truncated PDF is not sent to the
        // printer.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf.body) != pdf.body.size())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
        // Closed before printing, so buffered data is on disk when ImprimeArquivo is given the
        // path.
        f.close();
        ImprimeArquivo(arquivo);
        return resposta;
    } catch (const std::exception &e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}
