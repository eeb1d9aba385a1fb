// A point-of-sale coupon as TX2 text, issued as NFC-e (model 65) or as NF-e (model 55): the
// header, the totals, the items, the payment parts with the intermediary part, the printer and
// the e-mail lines. The keys are the queries' column aliases, written in upper case as the
// database reports unquoted names; the statements run on the host's coupon connection, the
// intermediary part and the category lookups on "Data_Base".
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "sys/ValorArredondado.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

using edoc_sql::Leitura;
using edoc_sql::linhaTX2;

// CSTs whose ICMS base and value count, and those with a substitution base.
#define CST_BASE "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900'"
#define CST_ST "'010','030','070','090','110','130','170','190','201','202','210','230','270','290','900'"
#define CST_SIMPLES "'101','102','201','202','500','900'"

const char *const kSqlExisteCST900 =
    "SELECT /*PRG#4410*/ MAX(ID_CUPOM) EXISTE FROM NOVRA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :P_ID_CUPOM AND ICMS_CST = '900'";

// The day a version of technical note 2020.006 is in force from for the coupon's company, model
// and environment, as NOVRA_PDV.DATAVIGENCIANOTATECNICA gives it (the earliest of the company's
// own days, else of the days of no company): written out, as a routine called three times a
// coupon cost the server several times the lookups themselves.
#define NT_2020006(versao)                                                                                                         \
    "(SELECT NVL(MIN(CASE WHEN V.CODIGO_EMPRESA IS NOT NULL THEN V.DATA_VIGENCIA END), MIN(V.DATA_VIGENCIA))\n"                  \
    "          FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA V\n"                                                                          \
    "         WHERE V.CODIGO_NOTA_TECNICA = '2020.006' AND V.VERSAO = " versao " AND V.MODELO_DOCUMENTO = M.CODIGO\n"          \
    "           AND UPPER(V.AMBIENTE) = UPPER(SUBSTR(:AMBIENTE, 1, 1))\n"                                                        \
    "           AND (V.CODIGO_EMPRESA = NVL(C.CODIGO_EMPRESA, 0) OR V.CODIGO_EMPRESA IS NULL))"

// Q_TagsNFCe: the header of the coupon, then (from CODIGO_EMPRESA on, not written) what the
// text's parts ask of the coupon (lerCupomTX2): its company, model and e-mail, the company's
// environment and layout versions, and technical note 2020.006 for its company, model and the
// environment (:AMBIENTE): the days versions 1.00, 1.10 and 1.20 are in force from, and today
// (asked once here, not once per receipt by the payment parts). A version is in force today from its day on (TRUNC(SYSDATE) >= NVL(day, SYSDATE + 1));
// the writer compares, as the server's date functions cost more than the lookups themselves. The
// server's clock comes along for the payment parts' test of version 1.00. The intermediary
// indicator (INDINTERMED_B25C) is written only while 1.10 is in force (TCupomTX2::notaTecnica110).
// The operation's nature (NATOP_B04) and the exonerated total (VICMSDESON_W04A, where the column
// is not Null) are written from the item rows the text reads anyway (naturezaCupom, the totals'
// own line), as whether an item is of ICMS code 900 is by the totals: subqueries of the items a
// coupon less to plan and run.
const char *const kSqlTagsNFCe =
    "SELECT /*PRG#4411*/ :PTIPO_ENVIO || C.CHAVE_ACESSO ID_A03,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN PNFE.VERSAO_XML ELSE PNFE.VERSAO_XML_NFCE END VERSAO_A02,\n"
    "       SUBSTR(CIE.CODIGO_IBGE, 1, 2) CUF_B02,\n"
    "       NVL(C.SENHA_CHAVE_ACESSO, TO_CHAR(C.ID_CUPOM)) CNF_B03,\n"
    "       NULL NATOP_B04,\n"
    "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NOVRA_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM) ELSE NULL END INDPAG_B05,\n"
    "       C.CODIGO_MODELO_DOCUMENTO MOD_B06, NULL MOD_B06,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.SERIE ELSE C.SERIE_NFE END SERIE_B07,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN C.NUMERO_CUPOM ELSE C.NUMERO_DOCUMENTO END NNF_B08,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN NOVRA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) ELSE NULL END DHEMI_B09,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN NULL\n"
    "            ELSE TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS') END DEMI_B09,\n"
    "       1 TPNF_B11,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN 1 ELSE NULL END IDDEST_B11A,\n"
    "       CIE.CODIGO_IBGE CMUNFG_B12,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN 4 ELSE 1 END TPIMP_B21,\n"
    "       C.TIPO_EMISSAO_NFCE TPEMIS_B22,\n"
    "       SUBSTR(C.CHAVE_ACESSO, 44, 1) CDV_B23,\n"
    "       PNFE.IDENTIFICACAO_AMBIENTE_NFCE TPAMB_B24,\n"
    "       '1' FINNFE_B25,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN '1' ELSE NULL END INDFINAL_B25A,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN '1' ELSE NULL END INDPRES_B25B,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN NVL(CATP.UTILIZA_INTERMEDIADOR, 0) ELSE NULL END INDINTERMED_B25C,\n"
    "       0 PROCEMI_B26, '000' VERPROC_B27,\n"
    "       LPAD(NOVRA_PDV.SO_NUMERO(E.CNPJ), 14, '0') CNPJ_C02,\n"
    "       E.RAZAO_SOCIAL XNOME_C03, E.NOME_FANTASIA XFANT_C04, TRIM(E.ENDERECO) XLGR_C06,\n"
    "       NVL(TRIM(E.NUMERO), 'SN') NRO_C07, NULL XCPL_C08,\n"
    "       E.BAIRRO XBAIRRO_C09, CIE.CODIGO_IBGE CMUN_C10, CIE.NOME XMUN_C11, CIE.UF UF_C12,\n"
    "       REPLACE(E.CEP, '-', '') CEP_C13, '1058' CPAIS_C14, 'BRASIL' XPAIS_C15,\n"
    "       SUBSTR(LPAD(NOVRA_PDV.SO_NUMERO(E.TELEFONE), 12, '0'), 2) FONE_C16,\n"
    "       NOVRA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_C17,\n"
    "       E.REGIME_TRIBUTARIO CRT_C21,\n"
    "       CASE WHEN PR.CNPJ IS NULL THEN\n"
    "                 CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CICLI.UF, ' ') <> 'EX' THEN C.CPF ELSE NULL END\n"
    "            WHEN C.CPF IS NOT NULL THEN NOVRA_PDV.SO_NUMERO(PR.CNPJ) ELSE NULL END CNPJ_E02,\n"
    "       CASE WHEN PR.CNPJ IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000' AND NVL(CICLI.UF, ' ') <> 'EX' THEN C.CPF\n"
    "            ELSE NULL END CPF_E03,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            WHEN PNFE.IDENTIFICACAO_AMBIENTE_NFCE = '2' THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
    "            ELSE CLI.NOME END XNOME_E04,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.ENDERECO, CLI.ENDERECO)) END XLGR_E06,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE NVL(TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.NUMERO, CLI.NUMERO)), 'S/N') END NRO_E07,\n"
    "       NULL XCPL_E08,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE NVL2(PR.ID_PROPRIEDADE_RURAL, PR.BAIRRO, CLI.BAIRRO) END XBAIRRO_E09,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CDEST.CODIGO_IBGE END CMUN_E10,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE INITCAP(CDEST.NOME) END XMUN_E11,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CDEST.UF END UF_E12,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE REPLACE(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.CEP, CLI.CEP), '-', '') END CEP_E13,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE '1058' END CPAIS_E14,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE 'BRASIL' END XPAIS_E15,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL\n"
    "            ELSE SUBSTR(LPAD(NOVRA_PDV.SO_NUMERO(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.TELEFONE, CLI.TELEFONE)), 12, '0'), 2) END FONE_E16,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN NULL\n"
    "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN\n"
    "                 CASE WHEN TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL)) IS NULL\n"
    "                        OR UPPER(TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL))) IN ('ISENTO', 'ISENTA') THEN NULL\n"
    "                      ELSE NOVRA_PDV.SO_NUMERO(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL)) END\n"
    "            ELSE NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL) END IE_E17,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN CASE WHEN :PVERSAO_XML = '3.00' THEN NULL ELSE '9' END\n"
    "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN\n"
    "                 CASE WHEN CLI.TIPO IN ('E', 'F') OR NVL(ENT.NAO_CONTRIBUINTE, 0) = 1 THEN '9'\n"
    "                      WHEN TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL)) IS NULL\n"
    "                        OR UPPER(TRIM(NVL(C.INSCRICAO_ESTADUAL, CLI.INSCRICAO_ESTADUAL))) IN ('ISENTO', 'ISENTA') THEN '2'\n"
    "                      ELSE '1' END\n"
    "            ELSE NULL END INDIEDEST_E16A,\n"
    "       CASE WHEN NVL(C.CPF, ' ') = '00000000000' THEN NULL ELSE CLI.SUFRAMA END ISUF_E18,\n"
    "       C.OBSERVACOES INFCPL_Z03,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFCE' AND NVL(:PVERSAO_XML, ' ') <> '3.10' THEN 0 ELSE NULL END VICMSDESON_W04A,\n"
    "       CASE WHEN NVL(:PVERSAO_XML, ' ') = '3.10' THEN NULL ELSE '0.00' END VFCP_W04H,\n"
    "       PNFE.CNPJ_RESP_TECNICO CNPJ_ZD02, PNFE.CONTATO_RESP_TECNICO XCONTATO_ZD04,\n"
    "       PNFE.EMAIL_RESP_TECNICO EMAIL_ZD05, PNFE.FONE_RESP_TECNICO FONE_ZD06,\n"
    "       C.CODIGO_EMPRESA, M.CODIGO,\n"
    "       C.EMAIL, P.CODIGO_EMPRESA EMPRESA_PARAMETROS, P.IDENTIFICACAO_AMBIENTE_NFCE, P.VERSAO_XML, P.VERSAO_XML_NFCE,\n"
    "       " NT_2020006("1.00") " VIGENCIA_100,\n"
    "       " NT_2020006("1.10") " VIGENCIA_110,\n"
    "       " NT_2020006("1.20") " VIGENCIA_120,\n"
    "       TRUNC(SYSDATE) HOJE, SYSDATE AGORA,\n"
    "       C.ID_CUPOM\n"
    "  FROM NOVRA_PDV.CUPOM C\n"
    "  LEFT JOIN NOVRA_PDV.CATEGORIA_PEDIDO CATP ON CATP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN NOVRA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEPE ON CEPE.CEP = E.CEP\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CIE ON CIE.CODIGO_CIDADE = CEPE.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_PDV.CLIENTE CLI ON CLI.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_PDV.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLI.ID_ENTIDADE\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEPCLI ON CEPCLI.CEP = CLI.CEP\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CICLI ON CICLI.CODIGO_CIDADE = CEPCLI.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_PDV.CEP CEPPR ON CEPPR.CEP = PR.CEP\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CIPR ON CIPR.CODIGO_CIDADE = CEPPR.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_PDV.CIDADE CDEST ON CDEST.CODIGO_CIDADE = NVL2(PR.ID_PROPRIEDADE_RURAL, CEPPR.CODIGO_CIDADE, CEPCLI.CODIGO_CIDADE)\n"
    "  LEFT JOIN NOVRA_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN NOVRA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = NVL(C.CODIGO_EMPRESA, 0)\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// Q_TagsNFCeItem: the items in insertion order, with product, fiscal classification and the
// parameters of the company. The amounts come as the numbers they are and are written by the
// writer (adicionarItensTX2NFCe) with FORMAT_VALOR_NFCE's rule (sys::valorArredondado): run per
// value in the statement, the formatting cost several times the reading of the rows. The
// coupon's totals and the header's nature are taken from these rows, not read again.
const char *const kSqlItensNFCe =
    "SELECT /*PRG#4413*/ I.CODIGO_PRODUTO, P.CODIGO_BARRAS, P.DESCRICAO, P.UNIDADE, CF.NCM, CF.CEST, N.CFOP, I.CODIGO_BENEFICIO,\n"
    "       I.CODIGO_NATUREZA, N.DESCRICAO NATUREZA_DESCRICAO,\n"
    "       I.ICMS_CST, I.ICMS_ORIGEM, I.ICMS_MODALIDADE, I.ICMS_ST_MODALIDADE, I.IPI_CST, I.PIS_CST, I.COFINS_CST,\n"
    "       I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.ICMS_BASE, I.ICMS_ALIQUOTA, I.ICMS_VALOR, I.ICMS_REDUCAO,\n"
    "       I.ICMS_ST_MVA, I.ICMS_ST_BASE, I.ICMS_ST_ALIQUOTA, I.ICMS_ST_VALOR, I.ICMS_CREDITO_SN_ALIQUOTA, I.ICMS_CREDITO_SN_VALOR,\n"
    "       I.VALOR_DESONERACAO_BENEFICIO, I.IPI_BASE, I.IPI_ALIQUOTA, I.IPI_VALOR, I.PIS_BASE, I.PIS_ALIQUOTA, I.PIS_VALOR,\n"
    "       I.COFINS_BASE, I.COFINS_ALIQUOTA, I.COFINS_VALOR,\n"
    "       NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0) DESCONTO,\n"
    "       NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0) ACRESCIMO,\n"
    "       CASE WHEN NVL(I.VALOR_TRIBUTOS_APROXIMADO, 0) > 0 THEN I.VALOR_TRIBUTOS_APROXIMADO ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END TRIBUTOS,\n"
    "       I.VALOR_TRIBUTOS_APROXIMADO, I.VALOR_TOTAL_TRIBUTOS, I.ID_CUPOM_ITEM\n"
    "  FROM NOVRA_PDV.CUPOM_ITEM I\n"
    "  LEFT JOIN NOVRA_PDV.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
    "  LEFT JOIN NOVRA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    "  LEFT JOIN NOVRA_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA = I.CODIGO_NATUREZA\n"
    " WHERE I.ID_CUPOM = :P_ID_CUPOM\n"
    " ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM";

// The intermediary of the coupon's order category ("Data_Base"): its CNPJ and profile.
const char *const kSqlIntermediadorCupom =
    "SELECT /*PRG#4420*/ (SELECT CP.CNPJ_INTERMEDIADOR FROM NOVRA_PDV.CATEGORIA_PEDIDO CP WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = X.CATEGORIA) CNPJ,\n"
    "       (SELECT CP.IDENTIFICACAO_PERFIL FROM NOVRA_PDV.CATEGORIA_PEDIDO CP WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = X.CATEGORIA) PERFIL\n"
    "  FROM (SELECT NVL((SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO FROM NOVRA_PDV.CUPOM C WHERE C.ID_CUPOM = :ID_CUPOM), 0) CATEGORIA FROM DUAL) X";

// Q_ParteNFCe: the receipts in their order: those of the payment terminal (origin 'T') once per
// card operation not cancelled there, the manual ones (origin 'M' or none) once. The columns come
// as stored and the writer applies the part's rules (adicionarPagamentosTX2NFCe): a statement
// without functions is planned in a fraction of the time one with the rules took, on every run.
const char *const kSqlParteNFCe =
    "SELECT /*PRG#4414*/ R.ID_CUPOM_RECEBIMENTO, R.ORIGEM, F.CODIGO_FORMA_PGTO_SEFAZ, R.DESCRICAO, F.DESCRICAO FORMA_DESCRICAO, R.VALOR,\n"
    "       C.VALOR_TROCO, T.ID_CUPOM_RECEBIMENTO_TEF, T.REDE, T.NOME_ADMINISTRADORA, T.PROTOCOLO_AUTORIZACAO, OP.DESCRICAO OPERADORA,\n"
    "       EOP.CPF_CNPJ\n"
    "  FROM NOVRA_PDV.CUPOM_RECEBIMENTO R\n"
    "  JOIN NOVRA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    "  LEFT JOIN NOVRA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO\n"
    "  LEFT JOIN NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T ON T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TIPO_OPERACAO = 'CRT' AND R.ORIGEM = 'T'\n"
    "  LEFT JOIN NOVRA_PDV.CARTAO_OPERADORA OP ON OP.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA\n"
    "  LEFT JOIN NOVRA_PDV.ENTIDADE EOP ON EOP.ID_ENTIDADE = OP.ID_ENTIDADE\n"
    " WHERE R.ID_CUPOM = :P_ID_CUPOM\n"
    "   AND (R.ORIGEM IS NULL OR R.ORIGEM = 'M'\n"
    "        OR T.ID_CUPOM_RECEBIMENTO_TEF IS NOT NULL\n"
    "           AND NOT EXISTS (SELECT 1 FROM NOVRA_PDV.CUPOM_RECEBIMENTO_TEF T2\n"
    "                            WHERE T2.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T2.TIPO_OPERACAO = 'CNC'))\n"
    " ORDER BY R.ID_CUPOM_RECEBIMENTO, T.ID_CUPOM_RECEBIMENTO_TEF";

// The CNPJ of a terminal receipt whose operator has none: the entity of the latest operator of
// its network whose description holds the administrator's name, else that of the network's
// latest operator.
const char *const kSqlCnpjRedeCartao =
    "SELECT /*PRG#4414*/ NVL((SELECT E2.CPF_CNPJ FROM NOVRA_PDV.ENTIDADE E2 WHERE E2.ID_ENTIDADE =\n"
    "                          (SELECT MAX(O2.ID_ENTIDADE) FROM NOVRA_PDV.CARTAO_OPERADORA O2\n"
    "                            WHERE O2.REDE = :REDE AND INSTR(UPPER(O2.DESCRICAO), UPPER(:ADMINISTRADORA)) > 0)),\n"
    "                  (SELECT E3.CPF_CNPJ FROM NOVRA_PDV.CARTAO_OPERADORA O3\n"
    "                     JOIN NOVRA_PDV.ENTIDADE E3 ON E3.ID_ENTIDADE = O3.ID_ENTIDADE\n"
    "                    WHERE O3.ID_CARTAO_OPERADORA = (SELECT MAX(O4.ID_CARTAO_OPERADORA) FROM NOVRA_PDV.CARTAO_OPERADORA O4\n"
    "                                                     WHERE O4.REDE = :REDE))) CPF_CNPJ\n"
    "  FROM DUAL";

// Q_Parte_YB ("Data_Base"): the intermediary of the sale.
const char *const kSqlParteYB =
    "SELECT /*PRG#4415*/ :CNPJ_INTERMED CNPJ_YB02, :ID_PERFIL IDCADINTTRAN_YB03, 'FIXO' CHAVE FROM DUAL WHERE :ENVIOU_B25C = '1'";

// Q_TagsNFCeExtra: the change of layout 3.10, written after "SALVAR".
const char *const kSqlExtraNFCe =
    "SELECT /*PRG#4416*/ NOVRA_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) VALORTROCO, C.ID_CUPOM FROM NOVRA_PDV.CUPOM C WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The card brand's code of an operator's name: the first brand it names, in this order, else "99".
// Upper case as the embedded server's UPPER makes it (letters a to z).
QString bandeiraCartao(const QString &nome)
{
    QString t = nome;
    for (QChar &ch : t)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    auto tem = [&](const char *marca) { return t.indexOf(QLatin1String(marca)); };
    // A brand of two words (American Express, Diners Club) needs the second after the first.
    struct Marca {
        const char *nome, *depois, *codigo;
    };
    static const Marca kMarcas[] = {
        {"VISA", nullptr, "01"},       {"MASTERCARD", nullptr, "02"}, {"AMERICAN", "EXPRESS", "03"}, {"SOROCRED", nullptr, "04"},
        {"DINERS", "CLUB", "05"},      {"ELO", nullptr, "06"},        {"HIPERCARD", nullptr, "07"},  {"AURA", nullptr, "08"},
        {"CABAL", nullptr, "09"},      {"ALELO", nullptr, "10"},      {"BANES CARD", nullptr, "11"}, {"CALCARD", nullptr, "12"},
        {"CREDZ", nullptr, "13"},      {"DISCOVER", nullptr, "14"},   {"GOODCARD", nullptr, "15"},   {"GREENCARD", nullptr, "16"},
        {"HIPER", nullptr, "17"},      {"JCB", nullptr, "18"},        {"MAIS", nullptr, "19"},       {"MAXVAN", nullptr, "20"},
        {"POLICARD", nullptr, "21"},   {"REDECOMPRAS", nullptr, "22"}, {"SODEXO", nullptr, "23"},    {"VALECARD", nullptr, "24"},
        {"VEROCHEQUE", nullptr, "25"}, {"VR", nullptr, "26"},         {"TICKET", nullptr, "27"},
    };
    for (const Marca &m : kMarcas) {
        const qsizetype onde = tem(m.nome);
        if (onde >= 0 && (!m.depois || tem(m.depois) > onde))
            return QString::fromLatin1(m.codigo);
    }
    return QStringLiteral("99");
}

QString parametroCupom(TDataSet *p, const char *coluna)
{
    if (!p || !p->Active() || p->IsEmpty())
        return QString();
    TField *f = p->FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

}  // namespace

// --- Lookups of one coupon ---------------------------------------------------------------------

namespace {

// A technical note's day as read: a null date reads as the zero date, which never counts as in force.
QDateTime diaVigencia(const Leitura &l, int linha, int coluna)
{
    return l.vazia() || l.nulo(linha, coluna) ? sys::daysToDateTime(0) : l.dataHora(linha, coluna);
}

// The header's nature of the operation: "code description" (60 characters) of the nature whose
// items' totals sum the most, as the statement ordering the items' natures by SUM(VALOR_TOTAL)
// DESC, CODIGO_NATUREZA took its first: the sums compared exactly (in millionths, the totals
// have two places), a nature none of whose items has a total first (a Null sum sorts first in
// a descending order), equal sums by the lower code, the items of no nature after every code.
// A coupon of no items, or whose chosen items have no nature, writes a blank.
QString naturezaCupom(const Leitura &itens)
{
    struct Natureza {
        bool comCodigo;
        qint64 codigo;
        int linha;  // its first item, for the code's text and the description
        bool comSoma = false;
        qint64 soma = 0;
    };
    const int cCodigo = itens.lugar("CODIGO_NATUREZA"), cDescricao = itens.lugar("NATUREZA_DESCRICAO"), cTotal = itens.lugar("VALOR_TOTAL");
    std::vector<Natureza> naturezas;
    Leitura::Linha l(itens);
    for (int i = 0; i < itens.linhas(); ++i) {
        l.le(i);
        const bool comCodigo = !l.nulo(cCodigo);
        const qint64 codigo = comCodigo ? std::llround(l.numero(cCodigo)) : 0;
        auto n = std::find_if(naturezas.begin(), naturezas.end(), [&](const Natureza &x) { return x.comCodigo == comCodigo && x.codigo == codigo; });
        if (n == naturezas.end())
            n = naturezas.insert(naturezas.end(), Natureza{comCodigo, codigo, i});
        if (!l.nulo(cTotal)) {
            n->comSoma = true;
            n->soma += std::llround(l.numero(cTotal) * 1e6);
        }
    }
    const auto antes = [](const Natureza &a, const Natureza &b) {
        if (a.comSoma != b.comSoma)
            return !a.comSoma;
        if (a.soma != b.soma)
            return a.soma > b.soma;
        if (a.comCodigo != b.comCodigo)
            return a.comCodigo;
        return a.codigo < b.codigo;
    };
    const auto maior = std::min_element(naturezas.begin(), naturezas.end(), antes);
    if (maior == naturezas.end())
        return QStringLiteral(" ");
    l.le(maior->linha);
    return (l.texto(cCodigo) + QLatin1Char(' ') + l.texto(cDescricao)).left(60);
}

}  // namespace

QString edoc_sql::cabecalhoCupom() { return QString::fromLatin1(kSqlTagsNFCe); }

TF_eDoc::TCupomTX2 TF_eDoc::lerCupomTX2(double id_cupom, const Leitura &l)
{
    TCupomTX2 c;
    c.id = id_cupom;
    if (l.vazia())
        return c;
    // Its columns from CODIGO_EMPRESA on, in the header's order.
    const int de = l.exige(QLatin1StringView("CODIGO_EMPRESA"));
    c.empresa = l.nulo(0, de) ? 0 : l.valor(0, de).toDouble();
    c.modelo = l.texto(0, de + 1);
    c.email = l.texto(0, de + 2).trimmed();
    c.comParametros = !l.nulo(0, de + 3);
    c.ambiente = l.texto(0, de + 4);
    c.versaoXml = l.texto(0, de + 5);
    c.versaoXmlNFCe = l.texto(0, de + 6);
    c.vigencia100 = diaVigencia(l, 0, de + 7);
    // A version without a day is not in force.
    const int hoje = de + 10;
    auto emVigor = [&](int coluna) { return !l.nulo(0, coluna) && !l.nulo(0, hoje) && l.dataHora(0, coluna) <= l.dataHora(0, hoje) ? 1 : 0; };
    c.notaTecnica110 = emVigor(de + 8);
    c.notaTecnica120 = emVigor(de + 9);
    c.agora = l.dataHora(0, de + 11);
    return c;
}

QDateTime TF_eDoc::dataVigenciaNotaTecnicaFD(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente)
{
    Leitura l(conexaoCupom(),
              QStringLiteral("SELECT novra_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) AS DATA_VIGENCIA "
                             "FROM DUAL"),
              {{QStringLiteral("CODTECNICO"), codigo},
               {QStringLiteral("EMPRESA"), empresa},
               {QStringLiteral("MODELO_DOCUMENTO"), modelo},
               {QStringLiteral("VERSAO"), versao},
               {QStringLiteral("AMBIENTE"), ambiente}});
    return diaVigencia(l, 0, 0);
}

// --- The TX2 text --------------------------------------------------------------------------------

QString TF_eDoc::ambienteCupom()
{
    QString ambiente = lblAmbiente->Caption().trimmed();
    if (ambiente.isEmpty())
        ambiente = ValidarStatusNFCe(managerGet(QStringLiteral("nfce/status"))).Ambiente.trimmed();
    return ambiente.isEmpty() ? QStringLiteral("P") : ambiente;
}

bool TF_eDoc::existeCST900Cupom(double id_cupom)
{
    Leitura l(conexaoCupom(), QString::fromLatin1(kSqlExisteCST900), {{QStringLiteral("P_ID_CUPOM"), id_cupom}});
    return !l.vazia() && !l.nulo(0, 0);
}

void TF_eDoc::gerarTX2NFCe(TNFCe &cupom, TRichEdit *mmFita)
{
    cupom.NFCe.clear();
    QStringList &lista = cupom.NFCe;
    lista << QStringLiteral("INCLUIR");
    const QString ambiente = ambienteCupom().left(1);
    TDataSet *p = parametrosCupom();
    const QString versaoNFCe = parametroCupom(p, "VERSAO_XML_NFCE");
    const QString versaoNFe = parametroCupom(p, "VERSAO_XML");
    const bool nfe = cupom.TipoEnvio == TTipoEnvioNFCe::TeNFE;
    const QString tipo = nfe ? QStringLiteral("NFE") : QStringLiteral("NFCE");
    TDatabase *db = conexaoCupom();
    const Leitura cabecalho(db, QString::fromLatin1(kSqlTagsNFCe),
                            {{QStringLiteral("P_ID_CUPOM"), cupom.id_NFCe},
                             {QStringLiteral("PVERSAO_XML"), versaoNFCe},
                             {QStringLiteral("PVERSAO_XML_NFE"), versaoNFe},
                             {QStringLiteral("PTIPO_ENVIO"), tipo},
                             {QStringLiteral("AMBIENTE"), ambiente}});
    if (cabecalho.vazia())
        throw Exception(QStringLiteral("Atenção! Cupom %1 não encontrado!").arg(cupom.id_NFCe, 0, 'f', 0));
    const TCupomTX2 dados = lerCupomTX2(cupom.id_NFCe, cabecalho);
    // The key follows the kind's prefix ("NFCE" or "NFE"), whichever kind is sent.
    cupom.chave_acesso = cabecalho.texto(0, QStringLiteral("ID_A03")).mid(tipo.size(), 44);
    const Leitura itens(db, QString::fromLatin1(kSqlItensNFCe), {{QStringLiteral("P_ID_CUPOM"), cupom.id_NFCe}});
    const int regime = cabecalho.exige(QStringLiteral("CRT_C21"));
    QStringList totais;
    adicionarTotaisTX2NFCe(totais, versaoNFe == QLatin1String("3.10"), cabecalho.nulo(0, regime) ? -1 : cabecalho.inteiro(0, regime), itens);
    // The header, its nature and exonerated total from the items (the total as the totals write
    // it), the intermediary indicator while 1.10 is in force.
    const int natureza = cabecalho.exige(QLatin1StringView("NATOP_B04")), indicador = cabecalho.exige(QLatin1StringView("INDINTERMED_B25C")),
              desoneracao = cabecalho.exige(QLatin1StringView("VICMSDESON_W04A"));
    cabecalho.tags(lista, 0, 0, natureza);
    lista << linhaTX2(cabecalho.nome(natureza), naturezaCupom(itens));
    cabecalho.tags(lista, 0, natureza + 1, dados.notaTecnica110 == 1 ? indicador + 1 : indicador);
    cabecalho.tags(lista, 0, indicador + 1, desoneracao);
    if (!cabecalho.nulo(0, desoneracao)) {
        const QString chave = cabecalho.nome(desoneracao) + QLatin1Char('=');
        for (const QString &t : std::as_const(totais))
            if (t.startsWith(chave)) {
                lista << t;
                break;
            }
    }
    cabecalho.tags(lista, 0, desoneracao + 1, cabecalho.exige(QLatin1StringView("CODIGO_EMPRESA")));
    lista << totais;
    adicionarItensTX2NFCe(lista, mmFita, dados, itens);
    if (!nfe || versaoNFe == QLatin1String("4.00"))
        adicionarPagamentosTX2NFCe(lista, dados);
    if (!nfe && parametroCupom(p, "FORMA_IMPRESSAO").toUpper() == QLatin1String("E") && !parametroCupom(p, "NFCE_IMPRESSORA").isEmpty())
        lista << QStringLiteral("Impressora=") + parametroCupom(p, "NFCE_IMPRESSORA");
    adicionarEmailTX2NFCe(lista, mmFita, cupom.TipoEnvio, dados);
    lista << QStringLiteral("SALVAR");
    if (versaoNFe == QLatin1String("3.10")) {
        const Leitura extra(db, QString::fromLatin1(kSqlExtraNFCe), {{QStringLiteral("P_ID_CUPOM"), cupom.id_NFCe}});
        if (!extra.vazia())
            extra.tags(lista, 0);
    }
}

namespace {

// The codes of a list written for the statements ("'000','010',...").
QStringList codigos(const char *lista)
{
    QStringList out = QString::fromLatin1(lista).split(QLatin1Char(','));
    for (QString &c : out)
        c = c.trimmed().mid(1).chopped(1);
    return out;
}

bool em(const QString &codigo, const QStringList &lista) { return !codigo.isNull() && lista.contains(codigo); }

// The situation pair of a three-digit ICMS code whose first digit is 0, 1 or 2 (the normal
// regime and its 1xx and 2xx variants); a null string for any other code.
QString parNormal(const QString &cst)
{
    if (cst.size() < 3 || cst.at(0) < QLatin1Char('0') || cst.at(0) > QLatin1Char('2'))
        return QString();
    return cst.mid(1, 2);
}

// Oracle's TRIM: the blanks at both ends.
QStringView aparado(QStringView texto)
{
    while (!texto.isEmpty() && texto.front() == QLatin1Char(' '))
        texto = texto.mid(1);
    while (!texto.isEmpty() && texto.back() == QLatin1Char(' '))
        texto.chop(1);
    return texto;
}

// Oracle's LPAD(texto, tamanho, '0'): padded with zeros or cut to `tamanho`.
QString zerosAEsquerda(const QString &texto, int tamanho)
{
    return texto.size() >= tamanho ? texto.left(tamanho) : QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

// The line of an amount with `casas` places, as linhaTX2 writes its rounded text (which has no
// blank to trim nor line to join), without the text's own copy: an item writes some fifteen.
QString linhaValor(const QString &nome, double valor, int casas)
{
    char texto[sys::kTextoValorArredondado];
    const int n = sys::valorArredondado(valor, casas, texto);
    QString linha(nome.size() + 1 + n, Qt::Uninitialized);
    QChar *out = std::copy(nome.constBegin(), nome.constEnd(), linha.data());
    *out++ = QLatin1Char('=');
    for (int i = 0; i < n; ++i)
        *out++ = QLatin1Char(texto[i]);
    return linha;
}

// LPAD(TRIM(REPLACE(code, '.', '')), tamanho, '0'); Null for nothing left.
QString codigoFiscal(const QString &codigo, int tamanho)
{
    QString c = codigo;
    c.remove(QLatin1Char('.'));
    c = aparado(c).toString();
    return c.isEmpty() ? QString() : zerosAEsquerda(c, tamanho);
}

}  // namespace

void TF_eDoc::adicionarTotaisTX2NFCe(QStringList &lista, bool leiaute310, int regime, const Leitura &itens)
{
    // Summed as the database sums a NUMBER, exactly: in millionths (the amounts have two places).
    static const QStringList base = codigos(CST_BASE), st = codigos(CST_ST);
    auto c = [&](const char *nome) { return itens.exige(QLatin1StringView(nome)); };
    const int cCst = c("ICMS_CST"), cBase = c("ICMS_BASE"), cIcms = c("ICMS_VALOR"), cBaseSt = c("ICMS_ST_BASE"), cSt = c("ICMS_ST_VALOR"),
              cProdutos = c("VALOR_TOTAL"), cIpi = c("IPI_VALOR"), cPis = c("PIS_VALOR"), cCofins = c("COFINS_VALOR"), cOutros = c("ACRESCIMO"),
              cDesconto = c("DESCONTO"), cAproximado = c("VALOR_TRIBUTOS_APROXIMADO"), cTributos = c("VALOR_TOTAL_TRIBUTOS"),
              cDesoneracao = c("VALOR_DESONERACAO_BENEFICIO");
    // A sum of no value, or of Nulls only, is written as zero.
    qint64 sBase = 0, sIcms = 0, sBaseSt = 0, sSt = 0, sProdutos = 0, sIpi = 0, sPis = 0, sCofins = 0, sOutros = 0, sDesconto = 0,
           sAproximado = 0, sTributos = 0, sDesoneracao = 0;
    bool cst900 = false;  // an item of ICMS code 900
    Leitura::Linha l(itens);
    auto soma = [&](qint64 &s, int coluna, bool quando = true) {
        if (quando && !l.nulo(coluna))
            s += std::llround(l.numero(coluna) * 1e6);
    };
    for (int i = 0; i < itens.linhas(); ++i) {
        l.le(i);
        const QString cst = l.texto(cCst);
        const bool comBase = em(cst, base), comSt = em(cst, st);
        cst900 = cst900 || cst == QLatin1String("900");
        soma(sBase, cBase, comBase);
        soma(sIcms, cIcms, comBase);
        soma(sBaseSt, cBaseSt, comSt);
        soma(sSt, cSt, comSt);
        soma(sProdutos, cProdutos);
        soma(sIpi, cIpi);
        soma(sPis, cPis);
        soma(sCofins, cCofins);
        soma(sOutros, cOutros);
        soma(sDesconto, cDesconto);
        soma(sAproximado, cAproximado);
        soma(sTributos, cTributos);
        soma(sDesoneracao, cDesoneracao);
    }
    auto valor = [](qint64 milionesimos) { return sys::valorArredondado(double(milionesimos) / 1e6, 2); };
    auto linha = [&](const char *chave, const QString &texto) {
        if (!texto.isNull())
            lista << linhaTX2(QString::fromLatin1(chave), texto);
    };
    const QString zero = QStringLiteral("0.00"), nenhum;
    // No base when the items have none, and none for the simple regime without an item of code 900.
    const bool semBase = sBase == 0 || (itens.linhas() > 0 && regime == 1 && !cst900);
    linha("VBC_W03", semBase ? zero : valor(sBase));
    linha("VICMS_W04", valor(sIcms));
    linha("VBCST_W05", valor(sBaseSt));
    linha("VST_W06", valor(sSt));
    linha("VFCPST_W06A", leiaute310 ? nenhum : zero);
    linha("VFCPSTRET_W06B", leiaute310 ? nenhum : zero);
    linha("VPROD_W07", valor(sProdutos));
    linha("VII_W11", valor(sIpi));
    linha("VIPI_W12", valor(sIpi));
    linha("VIPIDEVOL_W12A", leiaute310 ? nenhum : zero);
    linha("VPIS_W13", valor(sPis));
    linha("VCOFINS_W14", valor(sCofins));
    linha("VOUTRO_W15", valor(sOutros));
    linha("VDESC_W10", sDesconto == 0 ? zero : valor(sDesconto));
    linha("VNF_W16", valor(sProdutos - sDesconto + sSt + sOutros + sIpi));
    linha("VTOTTRIB_W16A", valor(sAproximado > 0 ? sAproximado : sTributos));
    linha("VICMSDESON_W04A", valor(sDesoneracao));
    linha("VFCP_W04H", leiaute310 ? nenhum : zero);
    linha("VFRETE_W08", zero);
    linha("VSEG_W09", zero);
    linha("MODFRETE_X02", QStringLiteral("9"));
}

void TF_eDoc::adicionarItensTX2NFCe(QStringList &lista, TRichEdit *, const TCupomTX2 &cupom, const Leitura &itens)
{
    static const QStringList normais = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                        QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("51"),
                                        QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("90")};
    static const QStringList desonerados = {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                            QStringLiteral("50"), QStringLiteral("70"), QStringLiteral("90")};
    static const QStringList motivos = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("51")};
    static const QStringList base = codigos(CST_BASE), st = codigos(CST_ST), simples = codigos(CST_SIMPLES);
    static const QStringList mva = {QStringLiteral("201"), QStringLiteral("202")};
    static const QStringList credito = {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("900")};
    // PIS and COFINS: base and rate for 01 and 02, the value also for 03, and all three for a
    // code outside these lists.
    static const QStringList comBase = {QStringLiteral("01"), QStringLiteral("02")};
    static const QStringList comValor = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    static const QStringList listados = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                         QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09")};

    const bool nfe = cupom.modelo == QLatin1String("55");
    // Layout 3 by the version of the coupon's kind; homologation by the company's environment.
    const bool v3 = cupom.comParametros && (nfe ? cupom.versaoXml : cupom.versaoXmlNFCe).startsWith(QLatin1Char('3'));
    const bool homologacao = cupom.comParametros && cupom.ambiente == QLatin1String("2");
    auto c = [&](const char *nome) { return itens.exige(QLatin1StringView(nome)); };
    const int cProduto = c("CODIGO_PRODUTO"), cBarras = c("CODIGO_BARRAS"), cDescricao = c("DESCRICAO"), cUnidade = c("UNIDADE"), cNcm = c("NCM"),
              cCest = c("CEST"), cCfop = c("CFOP"), cBeneficio = c("CODIGO_BENEFICIO"), cCst = c("ICMS_CST"), cOrigem = c("ICMS_ORIGEM"),
              cModalidade = c("ICMS_MODALIDADE"), cModalidadeSt = c("ICMS_ST_MODALIDADE"), cIpi = c("IPI_CST"), cPis = c("PIS_CST"),
              cCofins = c("COFINS_CST"), cQuantidade = c("QUANTIDADE"), cUnitario = c("VALOR_UNITARIO"), cTotal = c("VALOR_TOTAL"),
              cBase = c("ICMS_BASE"), cAliquota = c("ICMS_ALIQUOTA"), cValor = c("ICMS_VALOR"), cReducao = c("ICMS_REDUCAO"), cMva = c("ICMS_ST_MVA"),
              cBaseSt = c("ICMS_ST_BASE"), cAliquotaSt = c("ICMS_ST_ALIQUOTA"), cValorSt = c("ICMS_ST_VALOR"), cCreditoAliquota = c("ICMS_CREDITO_SN_ALIQUOTA"),
              cCreditoValor = c("ICMS_CREDITO_SN_VALOR"), cDesoneracao = c("VALOR_DESONERACAO_BENEFICIO"), cIpiBase = c("IPI_BASE"),
              cIpiAliquota = c("IPI_ALIQUOTA"), cIpiValor = c("IPI_VALOR"), cPisBase = c("PIS_BASE"), cPisAliquota = c("PIS_ALIQUOTA"),
              cPisValor = c("PIS_VALOR"), cCofinsBase = c("COFINS_BASE"), cCofinsAliquota = c("COFINS_ALIQUOTA"), cCofinsValor = c("COFINS_VALOR"),
              cDesconto = c("DESCONTO"), cAcrescimo = c("ACRESCIMO"), cTributos = c("TRIBUTOS");
    lista.reserve(lista.size() + itens.linhas() * 40);
    // The rules of an ICMS code, worked out again only when an item's code differs from the one before.
    QString cst, par;
    bool normal = false, comBaseIcms = false, comSt = false, sn = false, desoneravel = false, motivo = false, comMva = false, comCredito = false;
    Leitura::Linha l(itens);
    for (int i = 0; i < itens.linhas(); ++i) {
        l.le(i);
        if (const QString codigo = l.texto(cCst); i == 0 || codigo != cst || codigo.isNull() != cst.isNull()) {
            cst = codigo;
            par = parNormal(cst);
            normal = em(par, normais), comBaseIcms = em(cst, base), comSt = em(cst, st), sn = em(cst, simples);
            desoneravel = em(par, desonerados), motivo = em(par, motivos), comMva = em(cst, mva), comCredito = em(cst, credito);
        }
        auto linha = [&](const QString &nome, const QString &valor) {
            if (!valor.isNull())
                lista << linhaTX2(nome, valor);
        };
        auto coluna = [&](const QString &nome, int col, bool quando = true) {
            if (quando)
                l.tag(lista, nome, col);
        };
        // An amount with `casas` places; a Null writes nothing.
        auto valor = [&](const QString &nome, int col, bool quando = true, int casas = 2) {
            if (quando && !l.nulo(col))
                lista << linhaValor(nome, l.numero(col), casas);
        };
        lista << QStringLiteral("INCLUIRITEM");
        linha(QStringLiteral("NITEM_H02"), QString::number(i + 1));
        if (v3)
            linha(QStringLiteral("CEAN_I03"), QStringLiteral(" "));
        else
            coluna(QStringLiteral("CEAN_I03"), cBarras);
        coluna(QStringLiteral("CPROD_I02"), cProduto);
        if (i == 0 && homologacao)
            linha(QStringLiteral("XPROD_I04"), QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
        else
            coluna(QStringLiteral("XPROD_I04"), cDescricao);
        const QString ncm = l.texto(cNcm);
        linha(QStringLiteral("NCM_I05"), aparado(ncm) == QLatin1String("99") ? QStringLiteral("99") : codigoFiscal(ncm, 8));
        linha(QStringLiteral("CEST_I05C"), codigoFiscal(l.texto(cCest), 7));
        coluna(QStringLiteral("CBENEF_I05F"), cBeneficio, !v3);
        coluna(QStringLiteral("CFOP_I08"), cCfop);
        coluna(QStringLiteral("UCOM_I09"), cUnidade);
        valor(QStringLiteral("QCOM_I10"), cQuantidade, true, 4);
        valor(QStringLiteral("VUNCOM_I10A"), cUnitario);
        valor(QStringLiteral("VPROD_I11"), cTotal);
        coluna(QStringLiteral("CEANTRIB_I12"), cBarras, !v3);
        coluna(QStringLiteral("UTRIB_I13"), cUnidade);
        valor(QStringLiteral("QTRIB_I14"), cQuantidade, true, 4);
        valor(QStringLiteral("VUNTRIB_I14A"), cUnitario);
        if ((normal || sn) && !l.nulo(cOrigem)) {
            if (l.numero(cOrigem) == 9)
                linha(QStringLiteral("ORIG_N11"), QStringLiteral("0"));
            else
                coluna(QStringLiteral("ORIG_N11"), cOrigem);
        }
        if (normal)
            linha(QStringLiteral("CST_N12"), par);
        coluna(QStringLiteral("MODBC_N13"), cModalidade, comBaseIcms);
        valor(QStringLiteral("VBC_N15"), cBase, comBaseIcms);
        valor(QStringLiteral("PICMS_N16"), cAliquota, comBaseIcms);
        valor(QStringLiteral("VICMS_N17"), cValor, comBaseIcms);
        // Exoneration: version 4 only, with an exonerated amount.
        const bool desonerado = !v3 && l.numero(cDesoneracao) > 0;
        valor(QStringLiteral("VICMSDESON_N28A"), cDesoneracao, desonerado && desoneravel);
        coluna(QStringLiteral("MOTDESICMS_N28"), cModalidade, desonerado && (motivo || (!l.nulo(cBeneficio) && !l.nulo(cModalidade))));
        coluna(QStringLiteral("MODBCST_N18"), cModalidadeSt, comSt);
        valor(QStringLiteral("PMVAST_N19"), cMva, comMva && l.numero(cMva) != 0);
        valor(QStringLiteral("VBCST_N21"), cBaseSt, comSt);
        valor(QStringLiteral("PICMSST_N22"), cAliquotaSt, comSt);
        valor(QStringLiteral("VICMSST_N23"), cValorSt, comSt);
        valor(QStringLiteral("PREDBC_N14"), cReducao, comBaseIcms && l.numero(cReducao) != 0);
        if (sn)
            linha(QStringLiteral("CSOSN_N12A"), cst);
        valor(QStringLiteral("PCREDSN_N29"), cCreditoAliquota, comCredito && l.numero(cCreditoAliquota) != 0);
        valor(QStringLiteral("VCREDICMSSN_N30"), cCreditoValor, comCredito && l.numero(cCreditoValor) != 0);
        // IPI: an NF-e with an IPI code.
        const QString ipi = l.texto(cIpi);
        const bool comIpi = nfe && !ipi.isNull();
        if (nfe)
            linha(QStringLiteral("CENQ_O06"), QStringLiteral("999"));
        if (comIpi)
            linha(QStringLiteral("CST_O09"), zerosAEsquerda(ipi, 3).mid(1, 2));
        valor(QStringLiteral("VBC_O10"), cIpiBase, comIpi);
        valor(QStringLiteral("PIPI_O13"), cIpiAliquota, comIpi);
        valor(QStringLiteral("VIPI_O14"), cIpiValor, comIpi);
        const auto contribuicao = [&](const QString &chaveCst, int cCodigo, const QString &chaveBase, int colBase, const QString &chaveAliquota,
                                      int colAliquota, const QString &chaveValor, int colValor, const QString &chaveQuantidade,
                                      const QString &chaveUnitario) {
            const QString codigo = l.texto(cCodigo);
            const bool fora = !codigo.isNull() && !listados.contains(codigo);
            coluna(chaveCst, cCodigo);
            valor(chaveBase, colBase, em(codigo, comBase) || fora);
            valor(chaveAliquota, colAliquota, em(codigo, comBase) || fora);
            valor(chaveValor, colValor, em(codigo, comValor) || fora);
            valor(chaveQuantidade, cQuantidade, codigo == QLatin1String("03"), 4);
            valor(chaveUnitario, colAliquota, codigo == QLatin1String("03"));
        };
        contribuicao(QStringLiteral("CST_Q06"), cPis, QStringLiteral("VBC_Q07"), cPisBase, QStringLiteral("PPIS_Q08"), cPisAliquota, QStringLiteral("VPIS_Q09"), cPisValor, QStringLiteral("QBCPROD_Q10"), QStringLiteral("VALIQPROD_Q11"));
        contribuicao(QStringLiteral("CST_S06"), cCofins, QStringLiteral("VBC_S07"), cCofinsBase, QStringLiteral("PCOFINS_S08"), cCofinsAliquota, QStringLiteral("VCOFINS_S11"), cCofinsValor, QStringLiteral("QBCPROD_S09"), QStringLiteral("VALIQPROD_S10"));
        valor(QStringLiteral("VDESC_I17"), cDesconto, l.numero(cDesconto) != 0);
        valor(QStringLiteral("VOUTRO_I17A"), cAcrescimo, l.numero(cAcrescimo) != 0);
        linha(QStringLiteral("INDTOT_I17B"), QStringLiteral("1"));
        valor(QStringLiteral("VTOTTRIB_M02"), cTributos);
        lista << QStringLiteral("SALVARITEM");
    }
}

void TF_eDoc::adicionarPagamentosTX2NFCe(QStringList &lista, const TCupomTX2 &cupom)
{
    int linhaIndicador = -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).startsWith(QLatin1String("indIntermed_B25c="), Qt::CaseInsensitive)) {
            linhaIndicador = i;
            break;
        }
    QString flag = linhaIndicador >= 0 && lista.at(linhaIndicador).section(QLatin1Char('='), 1).trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                                                                                : QStringLiteral("0");
    const QString textoAmbiente = ambienteCupom();
    const QDateTime &vigencia = cupom.vigencia100;
    static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
    const bool vigente = vigencia > corte && (cupom.agora.isValid() ? cupom.agora : DataHoraServidor()) >= vigencia;
    if (!vigente && linhaIndicador > 0) {
        lista.removeAt(linhaIndicador);
        flag = QStringLiteral("0");
    }
    // The intermediary's CNPJ and profile are written only under the indicator: read then.
    const bool intermediario = flag == QLatin1String("1");
    std::unique_ptr<const Leitura> intermediador;
    if (intermediario)
        intermediador = std::make_unique<const Leitura>(QString::fromLatin1(kSqlIntermediadorCupom), Leitura::Parametros{{QStringLiteral("ID_CUPOM"), cupom.id}});
    const QString cnpj = !intermediador || intermediador->vazia() ? QString() : intermediador->texto(0, 0);
    const Leitura partes(conexaoCupom(), QString::fromLatin1(kSqlParteNFCe), {{QStringLiteral("P_ID_CUPOM"), cupom.id}});
    enum { cOrigem = 1, cForma, cDescricao, cDescricaoForma, cValor, cTroco, cOperacao, cRede, cAdministradora, cProtocolo, cOperadora, cCnpj };
    if (!partes.vazia()) {
        const int codigo = partes.inteiro(0, cForma);
        if (codigo >= 16 && codigo <= 19 && QDateTime::currentDateTime() < vigencia) {
            const QString aviso = QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
                                  vigencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" para o ambiente de ") + textoAmbiente + QLatin1Char('.');
            exibirLog(aviso, clr::clRed);
            throw EPagamentoCupomForaDeVigencia(aviso);
        }
    }
    // The layout's first digit: 3 pays cash without the change and writes no change line, 4 writes it.
    const QString versao = parametroCupom(parametrosCupom(), "VERSAO_XML_NFCE");
    const QChar layout = versao.isEmpty() ? QChar() : versao.at(0);
    // A card's CNPJ by its network and administrator, asked once for each pair.
    std::map<std::pair<QString, QString>, QString> cnpjsRede;
    auto cnpjRede = [&](int i) {
        if (partes.nulo(i, cRede))
            return QString();  // no operator of a Null network
        const auto chave = std::make_pair(partes.texto(i, cRede), partes.nulo(i, cAdministradora) ? QString() : partes.texto(i, cAdministradora));
        auto achado = cnpjsRede.find(chave);
        if (achado == cnpjsRede.end()) {
            const Leitura l(conexaoCupom(), QString::fromLatin1(kSqlCnpjRedeCartao),
                            {{QStringLiteral("REDE"), chave.first},
                             {QStringLiteral("ADMINISTRADORA"), partes.nulo(i, cAdministradora) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(chave.second)}});
            achado = cnpjsRede.emplace(chave, l.vazia() || l.nulo(0, 0) ? QString() : l.texto(0, 0)).first;
        }
        return achado->second;
    };
    auto linha = [&](const char *nome, const QString &valor) {
        if (!valor.isEmpty())
            lista << linhaTX2(QString::fromLatin1(nome), valor);
    };
    auto coluna = [&](const char *nome, int i, int c) {
        if (!partes.nulo(i, c))
            lista << linhaTX2(QString::fromLatin1(nome), partes.texto(i, c));
    };
    for (int i = 0; i < partes.linhas(); ++i) {
        const bool terminal = !partes.nulo(i, cOrigem) && partes.texto(i, cOrigem) == QLatin1String("T");
        const QString forma = partes.nulo(i, cForma) ? QString() : partes.texto(i, cForma);
        const bool dinheiro = forma == QLatin1String("01");
        lista << QStringLiteral("INCLUIRPARTE=YA");
        coluna("TPAG_YA02", i, cForma);
        if (cupom.notaTecnica120 == 1 && forma == QLatin1String("99"))
            coluna("XPAG_YA02A", i, partes.nulo(i, cDescricao) ? cDescricaoForma : cDescricao);
        // Cash from layout 4 on is the amount handed over: the receipt and its change.
        if (!partes.nulo(i, cValor)) {
            const double troco = dinheiro && !layout.isNull() && layout != QLatin1Char('3') && !partes.nulo(i, cTroco) ? partes.valor(i, cTroco).toDouble() : 0;
            linha("VPAG_YA03", sys::valorArredondado(partes.valor(i, cValor).toDouble() + troco, 2));
        }
        if (terminal)
            linha("TPINTEGRA_YA04A", QStringLiteral("1"));
        else if (forma == QLatin1String("03") || forma == QLatin1String("04"))
            linha("TPINTEGRA_YA04A", QStringLiteral("2"));
        // From 1.10 on: the intermediary's CNPJ when the sale names one, else a card's acquirer.
        if (cupom.notaTecnica110 == 1) {
            if (intermediario)
                linha("CNPJ_YA05", cnpj);
            else if (terminal)
                linha("CNPJ_YA05", SomenteNumeros(partes.nulo(i, cCnpj) ? cnpjRede(i) : partes.texto(i, cCnpj)));
        }
        if (terminal) {
            const int nome = !partes.nulo(i, cOperadora) ? cOperadora : !partes.nulo(i, cAdministradora) ? cAdministradora : -1;
            linha("TBAND_YA06", bandeiraCartao(nome < 0 ? QStringLiteral(" ") : partes.texto(i, nome)));
            coluna("CAUT_YA07", i, cProtocolo);
        }
        if (dinheiro && layout == QLatin1Char('4'))
            linha("VTROCO_YA09", sys::valorArredondado(partes.nulo(i, cTroco) ? 0 : partes.valor(i, cTroco).toDouble(), 2));
        lista << QStringLiteral("SALVARPARTE=YA");
    }
    // The intermediary's part; its statement gives no row without the indicator.
    if (intermediario) {
        const Leitura yb(QString::fromLatin1(kSqlParteYB), {{QStringLiteral("ENVIOU_B25C"), flag},
                                                             {QStringLiteral("CNPJ_INTERMED"), cnpj},
                                                             {QStringLiteral("ID_PERFIL"), intermediador->vazia() ? QString() : intermediador->texto(0, 1)}});
        if (!yb.vazia()) {
            lista << QStringLiteral("INCLUIRPARTE=YB");
            yb.tags(lista, 0);
            lista << QStringLiteral("SALVARPARTE=YB");
        }
    }
}

void TF_eDoc::adicionarEmailTX2NFCe(QStringList &lista, TRichEdit *, TTipoEnvioNFCe tipo, const TCupomTX2 &cupom)
{
    const QString &email = cupom.email;
    if (email.isEmpty())
        return;
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    lista << QStringLiteral("EmailDestinatario=") + email
          << (nfce ? QStringLiteral("Assunto= Você recebeu uma NFC-e!") : QStringLiteral("Assunto= Você recebeu uma NF-e!"))
          << (nfce ? QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e") : QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e"))
          << QStringLiteral("AnexaPDF=1");
}
