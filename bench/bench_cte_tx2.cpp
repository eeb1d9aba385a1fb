// The TX2 text of a batch of 50 CT-e of 20 documents, two cargo quantities and an insurance each
// (gerarTX2CTes, as "Envia" builds the batch, each text stored on its row), against the raw
// floor: in one transaction, the batch's view rows, documents, cargo, insurance, vehicles and the
// taker's e-mails read raw, one statement per table for the whole batch (the groups this batch
// leaves empty read as well), each text written by plain code and stored on its row. The
// insurance is written for other layouts than this batch's 3.00: both sides read it, neither
// writes it. The CT-e tables also hold a thousand CT-e sent before, with their own groups. Job
// and floor must give the same texts. On the embedded server and, with a cluster, on PostgreSQL.
#include "BenchTx2.h"
#include "edoc/U_eDoc.h"

#include <numeric>

namespace {

constexpr int kCtes = 50;
constexpr int kOutros = 1001;  // the first key of the CT-e sent before the batch

void carrega(TestDatabase &database, int documentos)
{
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
                        "CODIGO_MUNICIPIO_IBGE, INSCRICAO_ESTADUAL) VALUES (1, 'Bench', '11.222.333/0001-81', 'TO', 'Araguaína', 'BR-153', "
                        "'1', 'Centro', '77800-000', '1702109', '291234567')"));
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_CTE_MODAL, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '3.00', 2)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
                        "CODIGO_MUNICIPIO_IBGE, CIDADE, UF, CEP) VALUES (1, 'Remetente', '22.333.444/0001-55', '1', 'Rua', '1', 'Centro', '1702109', "
                        "'Araguaína', 'TO', '77800-000')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
                        "CODIGO_MUNICIPIO_IBGE, CIDADE, UF, CEP) VALUES (2, 'Destinatário', '44.555.666/0001-77', '2', 'Rua', '2', 'Centro', '5208707', "
                        "'Goiânia', 'GO', '74000-000')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 1, 'FA', 'a@b.com.br')"));
    // A CT-e's vehicle, cargo (a unit the measures' view names and one it does not), insurance and
    // NF-e documents.
    auto grupos = [&](int n) {
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, UF) VALUES (:n, :n, 'ABC1D23', 'TO')"),
             {db::Param{QStringLiteral("N"), n}});
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE, TIPO_MEDIDA, QUANTIDADE) "
                            "VALUES (:id, :n, '01', 'PESO', :q)"),
             {db::Param{QStringLiteral("ID"), n * 10 + 1}, db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("Q"), 25000.5 + n}});
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE, TIPO_MEDIDA, QUANTIDADE) "
                            "VALUES (:id, :n, '09', 'PALETES', 24)"),
             {db::Param{QStringLiteral("ID"), n * 10 + 2}, db::Param{QStringLiteral("N"), n}});
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL, SEGURADORA, APOLICE, AVERBACAO, VALOR_CARGA) "
                            "VALUES (:n, :n, 4, 'Seguradora', 'AP-1', 'AV-1', 50000)"),
             {db::Param{QStringLiteral("N"), n}});
        for (int d = 1; d <= documentos; ++d)
            exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) VALUES (:id, :n, 55, :c)"),
                 {db::Param{QStringLiteral("ID"), n * 1000 + d}, db::Param{QStringLiteral("N"), n},
                  db::Param{QStringLiteral("C"), QStringLiteral("172612223334440001555500100%1100000017").arg(n * 1000 + d, 7, 10, QLatin1Char('0'))}});
    };
    exec(QStringLiteral("BEGIN"));
    for (int n = 1; n <= kCtes; ++n) {
        const QString chave = QStringLiteral("172612112223330001815700100%1100000017%2").arg(n, 7, 10, QLatin1Char('0')).arg(n % 10);
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, FECHADO, CHAVE_ACESSO, VERSAO_MODAL, "
                            "CFOP, NATUREZA_OPERACAO, DATA_EMISSAO, UF_INICIO, UF_FIM, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, DESTINATARIO_ID_ENTIDADE, "
                            "VALOR_TOTAL, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, VALOR_CARGA) VALUES (:n, 1, :n, '1', 'D', 1, :c, '3.00', "
                            "'5353', 'FRETE', SYSDATE, 'TO', 'GO', 0, 1, 2, 1500, '00', 1500, 12, 180, 50000)"),
             {db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("C"), chave}});
        grupos(n);
    }
    // The CT-e sent before, as a site's tables hold them: each with its stored text and its own
    // documents, vehicle, cargo and insurance rows, as many as a batch's CT-e. On a table of the
    // batch's fifty rows alone PostgreSQL stores each text by reading the whole table (its cheapest
    // plan there), and on group tables of the batch's rows alone a read of them bound to the
    // batch's keys meets no other CT-e's rows: no site's tables are either.
    const QString enviado = QStringLiteral("incluirCTe\r\nVERSAO_2=3.00\r\n").repeated(150);
    for (int n = kOutros; n < kOutros + 1000; ++n) {
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, FECHADO, VERSAO_MODAL, CFOP, NATUREZA_OPERACAO, "
                            "DATA_EMISSAO, UF_INICIO, UF_FIM, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, DESTINATARIO_ID_ENTIDADE, VALOR_TOTAL, ARQUIVO_TX2) "
                            "VALUES (:n, 1, :n, '1', 'A', 1, '3.00', '5353', 'FRETE', SYSDATE - 30, 'TO', 'GO', 0, 1, 2, 900, :t)"),
             {db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("T"), enviado}});
        grupos(n);
    }
    exec(QStringLiteral("COMMIT"));
    // Vacuumed as a site's tables of CT-e sent long before are: freshly loaded, PostgreSQL knows
    // no page all-visible.
    bench::statisticsForTheRun(database, {"NOVRA_FIS.CTE", "NOVRA_FIS.CTE_DOCUMENTO", "NOVRA_FIS.CTE_CARGA", "NOVRA_FIS.CTE_SEGURO", "NOVRA_FIS.CTE_VEICULO"},
                               QStringLiteral("VACUUM ANALYZE"));
}

// A view value as TO_CHAR(v, 'FM9999999999990.00') writes it.
QByteArray duasCasas(const QByteArray &v) { return QByteArray::number(v.toDouble(), 'f', 2); }
// A quantity as TO_CHAR(v, 'FM999999999990.0000') writes it.
QByteArray quatroCasas(const QByteArray &v) { return QByteArray::number(v.toDouble(), 'f', 4); }

// The fields of the 3.00 layout this batch's CT-e fill, in the text's order: the tag and the view
// column it is read from.
struct Direto {
    const char *tag;
    const char *coluna;
};
const Direto kEmitente[] = {{"CNPJ_95", "EMI_CNPJ"},       {"IE_96", "EMI_IE"},      {"XNOME_97", nullptr},  {"XLGR_100", "EMI_LOGRADOURO"},
                            {"NRO_101", "EMI_NUMERO"},     {"XBAIRRO_103", "EMI_BAIRRO"}, {"CMUN_104", "EMI_CMUN"}, {"XMUN_105", "EMI_XMUN"},
                            {"CEP_106", "EMI_CEP"},        {"UF_107", "EMI_UF"}};
const Direto kRemetente[] = {{"CNPJ_112", "REM_CNPJ"},    {"IE_114", "REM_IE"},       {"XNOME_115", nullptr},    {"XLGR_119", "REM_LOGRADOURO"},
                             {"NRO_120", "REM_NUMERO"},   {"XBAIRRO_122", "REM_BAIRRO"}, {"CMUN_123", "REM_CMUN"}, {"XMUN_124", "REM_XMUN"},
                             {"CEP_125", "REM_CEP"},      {"UF_126", "REM_UF"},       {"CPAIS_127", "REM_CPAIS"}, {"XPAIS_128", "REM_XPAIS"},
                             {"EMAIL_604", "REM_EMAIL"}};
const Direto kDestinatario[] = {{"CNPJ_199", "DEST_CNPJ"},   {"IE_201", "DEST_IE"},       {"XNOME_202", nullptr},     {"XLGR_206", "DEST_LOGRADOURO"},
                                {"NRO_207", "DEST_NUMERO"}, {"XBAIRRO_209", "DEST_BAIRRO"}, {"CMUN_210", "DEST_CMUN"}, {"XMUN_211", "DEST_XMUN"},
                                {"CEP_212", "DEST_CEP"},    {"UF_213", "DEST_UF"},       {"CPAIS_214", "DEST_CPAIS"}, {"XPAIS_215", "DEST_XPAIS"}};

// `chaves`: the batch's keys, as the job is given them.
std::vector<QByteArray> piso(bench::RawTx2 &raw, const std::vector<int> &chaves)
{
    const std::vector<QVariant> lote = raw.batch(chaves);
    std::vector<QByteArray> textos(kCtes);
    std::vector<std::vector<QVariant>> gravacoes;  // each text on its row, sent together
    raw.command("BEGIN");
    // Every read of the batch is independent of the others: one pipeline on PostgreSQL.
    const std::vector<bench::RawRows> lidas = raw.queries(
        {"SELECT V.*, P.ENVIA_HASH_RESP_TECNICO FROM NOVRA_FIS.V_CTE V JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA "
         "WHERE V.ID_CTE IN (:LOTE) ORDER BY V.ID_CTE",
         "SELECT D.ID_CTE, D.MODELO, D.CHAVE_ACESSO, D.PIN FROM NOVRA_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE IN (:LOTE) "
         "ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO",
         // The cargo's measure as the measures' view names its unit, else its own.
         "SELECT G.ID_CTE, G.CODIGO_UNIDADE, COALESCE(TM.TIPO_MEDIDA, G.TIPO_MEDIDA), G.QUANTIDADE FROM NOVRA_FIS.CTE_CARGA G "
         "LEFT JOIN NOVRA_FIS.V_CTE_TIPO_MEDIDA TM ON TM.CODIGO_UNIDADE = G.CODIGO_UNIDADE WHERE G.ID_CTE IN (:LOTE) "
         "ORDER BY G.ID_CTE, G.ID_CTE_CARGA",
         // Insurance goes with the layouts other than 3.00 and 4.00 only.
         "SELECT S.ID_CTE, S.RESPONSAVEL, S.SEGURADORA, S.APOLICE, S.AVERBACAO, S.VALOR_CARGA FROM NOVRA_FIS.CTE_SEGURO S "
         "JOIN NOVRA_FIS.CTE C ON C.ID_CTE = S.ID_CTE WHERE S.ID_CTE IN (:LOTE) "
         "AND TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') ORDER BY S.ID_CTE, S.ID_CTE_SEGURO",
         "SELECT W.ID_CTE, W.PLACA FROM NOVRA_FIS.CTE_VEICULO W WHERE W.ID_CTE IN (:LOTE) ORDER BY W.ID_CTE, W.ID_CTE_VEICULO",
         "SELECT C.ID_CTE, M.EMAIL FROM NOVRA_FIS.CTE C JOIN NOVRA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = C.REMETENTE_ID_ENTIDADE AND M.TIPO_MAIL = 'FA' "
         "WHERE C.ID_CTE IN (:LOTE) ORDER BY C.ID_CTE, M.EMAIL",
         "SELECT ID_CTE FROM NOVRA_FIS.CTE_SERVICO_COMPONENTE WHERE ID_CTE IN (:LOTE)",
         "SELECT ID_CTE FROM NOVRA_FIS.CTE_DOCANTERIOR WHERE ID_CTE IN (:LOTE)",
         "SELECT ID_CTE FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE IN (:LOTE)",
         "SELECT ID_CTE FROM NOVRA_FIS.CTE_COMPLEMENTO WHERE ID_CTE IN (:LOTE)",
         "SELECT ID_CTE FROM NOVRA_FIS.CTE_VALE_PEDAGIO WHERE ID_CTE IN (:LOTE)",
         "SELECT ID_CTE FROM NOVRA_FIS.CTE_MOTORISTA WHERE ID_CTE IN (:LOTE)"},
        lote);
    const bench::RawRows &cab = lidas[0], &docs = lidas[1], &cargas = lidas[2], &veiculos = lidas[4], &emails = lidas[5];
    bench::rawEmpty(lidas[3], "insurance");
    for (size_t i = 6; i < lidas.size(); ++i)
        bench::rawEmpty(lidas[i], "groups of this kind");
    if (cab.rows() != kCtes)
        throw std::runtime_error("the floor found other CT-e than the batch's");

    auto col = [&](const char *nome) { return cab.column(nome); };
    const int id = col("ID_CTE"), versao = col("VERSAO_MODAL"), chave = col("CHAVE_ACESSO"), data = col("DATA_EMISSAO_FORMATADA"), fuso = col("FUSO_HORARIO");
    const int ambiente = col("TIPO_AMBIENTE"), tipo = col("TIPO_CTE"), papel = col("TOMADOR_PAPEL"), simples = col("ICMS_SIMPLES_NACIONAL");
    const int cst = col("ICMS_CST"), total = col("VALOR_TOTAL");
    std::vector<std::pair<const char *, int>> inicio, meio;
    for (const auto &[tag, nome] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CUF_5", "CODIGO_UF"}, {"CCT_6", "CODIGO_NUMERICO"}, {"CFOP_7", "CFOP"}, {"NATOP_8", "NATUREZA_OPERACAO"}, {"MOD_10", "MODELO"},
             {"SERIE_11", "SERIE"}, {"NCT_12", "NUMERO_CTE"}})
        inicio.emplace_back(tag, col(nome));
    for (const auto &[tag, nome] : std::initializer_list<std::pair<const char *, const char *>>{
             {"MODAL_25", "MODAL"}, {"TPSERV_26", "TIPO_SERVICO"}, {"UFINI_29", "UF_INICIO"}, {"UFFIM_32", "UF_FIM"}, {"RETIRA_33", "RETIRA"}})
        meio.emplace_back(tag, col(nome));
    const QByteArray homologacao = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    auto parte = [&](QByteArray &t, int r, const Direto *campos, size_t n, const char *prefixo) {
        for (size_t i = 0; i < n; ++i) {
            if (!campos[i].coluna) {
                const int nome = col((QByteArray(prefixo) + "_NOME").constData());
                if (cab.at(r, ambiente) != "1")
                    bench::tx2Tag(t, campos[i].tag, homologacao);
                else if (!cab.isNull(r, nome))
                    bench::tx2Tag(t, campos[i].tag, cab.at(r, nome));
                continue;
            }
            const int c = col(campos[i].coluna);
            if (!cab.isNull(r, c))
                bench::tx2Tag(t, campos[i].tag, cab.at(r, c));
        }
    };
    int d = 0, g = 0, v = 0, e = 0;
    for (int r = 0; r < kCtes; ++r) {
        if (cab.at(r, versao).trimmed() != "3.00" || cab.at(r, tipo) != "0" || cab.at(r, papel) != "0" || cab.at(r, simples) == "1")
            throw std::runtime_error("the floor writes CT-e of layout 3.00, normal, taken by the shipper, outside the simple regime only");
        QByteArray &t = textos[size_t(r)];
        t.reserve(8192);
        t += "incluirCTe\r\n";
        bench::tx2Tag(t, "VERSAO_2", cab.at(r, versao));
        bench::tx2Tag(t, "ID_3", "CTe" + cab.at(r, chave));
        for (const auto &[tag, c] : inicio)
            if (!cab.isNull(r, c))
                bench::tx2Tag(t, tag, cab.at(r, c));
        bench::tx2Tag(t, "DHEMI_13", cab.at(r, data) + cab.at(r, fuso));
        bench::tx2Tag(t, "TPIMP_14", "1");
        for (const auto &[tag, nome] : std::initializer_list<std::pair<const char *, const char *>>{{"TPEMIS_15", "FORMA_EMISSAO"}, {"CDV_16", "DIGITO_VERIFICADOR"},
                                                                                              {"TPAMB_17", "TIPO_AMBIENTE"}, {"TPCTE_18", "TIPO_CTE"}})
            if (!cab.isNull(r, col(nome)))
                bench::tx2Tag(t, tag, cab.at(r, col(nome)));
        bench::tx2Tag(t, "PROCEMI_19", "0");
        bench::tx2Tag(t, "VERPROC_20", "NOVRA 1.0");
        for (const auto &[tag, c] : meio)
            if (!cab.isNull(r, c))
                bench::tx2Tag(t, tag, cab.at(r, c));
        // The shipper takes it: its indicator of the state registration, its role.
        const QByteArray ie = cab.at(r, col("REM_IE")).trimmed();
        bench::tx2Tag(t, "INDIETOMA_1406", cab.at(r, col("REM_NAOCONTRIBUINTE_ICMS")) == "1" ? "9" : ie == "ISENTO" ? "2" : "1");
        bench::tx2Tag(t, "TOMA_36", cab.at(r, papel));
        parte(t, r, kEmitente, std::size(kEmitente), "EMI");
        parte(t, r, kRemetente, std::size(kRemetente), "REM");
        parte(t, r, kDestinatario, std::size(kDestinatario), "DEST");
        bench::tx2Tag(t, "VTPREST_228", duasCasas(cab.at(r, total)));
        bench::tx2Tag(t, "VREC_229", duasCasas(cab.at(r, col("VALOR_RECEBER"))));
        if (cab.at(r, cst) == "00") {
            bench::tx2Tag(t, "CST_609", "00");
            bench::tx2Tag(t, "VBC_610", duasCasas(cab.at(r, col("ICMS_BASE"))));
            bench::tx2Tag(t, "PICMS_611", duasCasas(cab.at(r, col("ICMS_ALIQUOTA"))));
            bench::tx2Tag(t, "VICMS_612", duasCasas(cab.at(r, col("ICMS_VALOR"))));
        }
        bench::tx2Tag(t, "VCARGA_671", duasCasas(cab.at(r, col("VALOR_CARGA"))));
        bench::tx2Tag(t, "VERSAOMODAL_636", cab.at(r, versao));
        bench::tx2Tag(t, "NFAT_637", cab.at(r, col("NUMERO_CTE")));
        bench::tx2Tag(t, "VORIG_638", duasCasas(cab.at(r, total)));
        bench::tx2Tag(t, "VLIQ_640", duasCasas(cab.at(r, total)));
        t += "salvarCTe\r\n";
        const QByteArray cte = cab.at(r, id);
        for (; d < docs.rows() && docs.at(d, 0) == cte; ++d) {
            if (docs.at(d, 1) != "55")
                throw std::runtime_error("the floor writes NF-e documents only");
            t += "incluirInfNFe\r\n";
            bench::tx2Tag(t, "CHAVE_156", docs.at(d, 2));
            if (!docs.isNull(d, 3))
                bench::tx2Tag(t, "PIN_157", docs.at(d, 3));
            t += "salvarInfNFe\r\n";
        }
        for (; g < cargas.rows() && cargas.at(g, 0) == cte; ++g) {
            t += "incluirinfQ\r\n";
            bench::tx2Tag(t, "CUNID_274", cargas.at(g, 1));
            if (!cargas.isNull(g, 2))
                bench::tx2Tag(t, "TPMED_275", cargas.at(g, 2));
            bench::tx2Tag(t, "QCARGA_276", quatroCasas(cargas.at(g, 3)));
            t += "salvarinfQ\r\n";
        }
        // Layout 3.00: the first four vehicles as observations of their plates.
        for (int n = 0; v < veiculos.rows() && veiculos.at(v, 0) == cte; ++v, ++n)
            if (n < 4) {
                t += "incluirObsCont\r\nXCAMPO_89=PLACA\r\n";
                bench::tx2Tag(t, "XTEXTO_90", veiculos.at(v, 1));
                t += "salvarObsCont\r\n";
            }
        QByteArray lista;
        for (; e < emails.rows() && emails.at(e, 0) == cte; ++e)
            if (!emails.at(e, 1).trimmed().isEmpty())
                lista = lista.isEmpty() ? emails.at(e, 1).trimmed() : lista + ',' + emails.at(e, 1).trimmed();
        t += "emaildestinatario=" + lista;
        gravacoes.push_back({QString::fromUtf8(t), cte.toInt()});
    }
    raw.executeEach("UPDATE NOVRA_FIS.CTE SET ARQUIVO_TX2 = $1 WHERE ID_CTE = $2", gravacoes);
    raw.command("COMMIT");
    return textos;
}

bool mede(const bench::Options &o)
{
    const int documentos = o.small ? 5 : 20;
    bench::Modulo modulo;
    TestDatabase &database = modulo.database;
    carrega(database, documentos);
    bench::RawTx2 raw(database);

    auto *f = CreateForm<TF_eDoc>();
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    std::vector<QByteArray> job(kCtes);
    std::vector<int> chaves(kCtes);
    std::iota(chaves.begin(), chaves.end(), 1);
    std::vector<TCTe> ctes;
    // The first run stores every text anew; the later ones store the same texts again. The job's
    // texts are its CT-e's line lists (and the stored texts, joined by the job): joined into bytes
    // again for the comparison only, untimed.
    const bool ok = bench::pairedTexts(
        o, QStringLiteral("CT-e TX2 %1 CT-e x %2 documents").arg(kCtes).arg(documentos), "raw batch reads, text and writes", job,
        [&] {
            ctes.assign(chaves.size(), TCTe());
            std::vector<TCTe *> lote;
            for (size_t n = 0; n < chaves.size(); ++n) {
                ctes[n].id_cte = chaves[n];
                lote.push_back(&ctes[n]);
            }
            f->gerarTX2CTes(lote);
        },
        [&](std::vector<QByteArray> &textos) {
            for (size_t n = 0; n < ctes.size(); ++n)
                textos[n] = ctes[n].CTe.join(QStringLiteral("\r\n")).toUtf8();
        },
        [&] { return piso(raw, chaves); });
    delete f;
    return ok && job[0].count("incluirInfNFe") == documentos && job[0].count("incluirinfQ") == 2;
}

}  // namespace

int main(int argc, char **argv) { return bench::tx2Main(argc, argv, mede); }
