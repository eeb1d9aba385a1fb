// The incoming-invoice workspace's list: "&Localiza" on the notes tab with its default period (the
// last 60 days) and situations, the columns fitted and the visible rows drawn, over a plant's
// history of one note per order (400 a day, --orders N; a hundred thousand, ten thousand with
// --small), on the embedded server and, with a cluster (NOVRA_PG_PORT), on PostgreSQL. The floor
// does the same work by hand through the raw driver (SQLite C API, libpq): the company's notes of
// the period by its entry-date index with every column the grid's statement gives (the situation
// and manifest texts, the supplier's or client's name, the model's code, the multi-CT-e mark), and
// the check that both gave the same rows with the same values. Target: within 2x, flat over sizes.
#include "BenchListas.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

#include <QApplication>
#include <cstdio>

namespace {

// The grid statement's columns, in the floor's order.
const QStringList kColunas{
    "CODIGO_EMPRESA", "CODIGO_MODELO_DOCUMENTO",   "ESPECIE",     "SERIE",        "NOTA_ENTRADA",     "DESC_SITUACAO",
    "DESC_FORMA_EMISSAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "DATA_EMISSAO",
    "DATA_ENTRADA", "VALOR_TOTAL", "CHAVE_ACESSO_NFE", "CRIACAO", "IMPORTADA_D", "SITUACAO", "SEQUENCIAL_NOTA_ENTRADA", "ULTIMO_EVENTO",
    "MDE", "MULTICTE", "IMPORTADA"};

// The situations the workspace ticks at first: open, warnings, divergent, awaiting analysis, analysed.
const char *const kPisoSqlite =
    "SELECT N.CODIGO_EMPRESA, COALESCE(M.CODIGO, MC.CODIGO), N.ESPECIE, N.SERIE, N.NOTA_ENTRADA,"
    "       CASE WHEN NF.EMITENTE = 0 THEN CASE UPPER(TRIM(NF.SITUACAO)) WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento'"
    "                 WHEN 'A' THEN 'Autorizada' WHEN 'G' THEN 'Denegada' WHEN 'C' THEN 'Cancelada' WHEN 'I' THEN 'Inutilizada'"
    "                 WHEN 'R' THEN 'Rejeitada' END"
    "            WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'"
    "            ELSE CASE UPPER(TRIM(N.SITUACAO)) WHEN 'A' THEN 'ABERTA' WHEN 'D' THEN 'DIVERGÊNCIAS' WHEN 'V' THEN 'ADVERTÊNCIAS'"
    "                 WHEN 'O' THEN 'AG. ANÁLISE' WHEN 'L' THEN 'ANALISADO' WHEN 'F' THEN 'FECHADA' WHEN 'C' THEN 'CANCELADA'"
    "                 WHEN 'R' THEN 'DENEGADA' END END,"
    "       CASE WHEN NF.EMITENTE = 0 THEN CASE CAST(NF.FORMA_EMISSAO AS INTEGER) WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS'"
    "                 WHEN 3 THEN 'Contingência SCAN' WHEN 4 THEN 'Contingência DPEC' WHEN 5 THEN 'Contingência FS-DA'"
    "                 WHEN 6 THEN 'Contingência SVC-AN' WHEN 7 THEN 'Contingência SVC-RS' WHEN 9 THEN 'Contingência off-line NFC-e' END END,"
    "       N.SEQUENCIAL_CATEGORIA_ENTRADA,"
    "       CASE WHEN F.CGC IS NULL THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END,"
    "       CASE WHEN F.CGC IS NULL THEN CL.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END,"
    "       N.DATA_EMISSAO, N.DATA_ENTRADA, N.VALOR_TOTAL, N.CHAVE_ACESSO_NFE,"
    "       CASE WHEN NF.EMITENTE = 0 THEN COALESCE(NF.USUARIO_CRIACAO, '') || ' '"
    "                 || COALESCE(strftime('%d/%m/%Y %H:%M', NF.DATA_CRIACAO + 2415018.5), '') END,"
    "       CASE WHEN COALESCE(N.IMPORTADA, 0) = 1 THEN 'Sim' ELSE 'Não' END, N.SITUACAO, N.SEQUENCIAL_NOTA_ENTRADA,"
    "       CASE H.EVENTO WHEN 'CO' THEN 'Confirmação da Operação' WHEN '1' THEN 'Confirmação da Operação'"
    "                     WHEN 'CC' THEN 'Ciência da Operação' WHEN '2' THEN 'Ciência da Operação'"
    "                     WHEN 'DO' THEN 'Desconhecimento' WHEN '3' THEN 'Desconhecimento'"
    "                     WHEN 'OR' THEN 'Operação não Realizada' WHEN '4' THEN 'Operação não Realizada' WHEN 'X' THEN 'Desacordo' END,"
    "       CASE WHEN H.EVENTO IS NULL THEN NULL WHEN H.EVENTO IN ('CO', '1') THEN 'Sim/Confirmado' ELSE 'Sim' END,"
    "       CASE WHEN EXISTS (SELECT 1 FROM \"NOVRA_VEN.ITEM_MULTICTE\" IM WHERE IM.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE) THEN 'Sim' END,"
    "       N.IMPORTADA"
    "  FROM \"NOVRA_MAT.NOTA_ENTRADA\" N"
    "  LEFT JOIN \"NOVRA_MAT.FORNECEDOR\" F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "  LEFT JOIN \"NOVRA_FIN.CLIENTE\" CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  LEFT JOIN \"NOVRA_MAT.CATEGORIA_NOTA_ENTRADA\" C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN \"NOVRA_FIS.MODELO_DOCUMENTO_EFD\" M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD"
    "  LEFT JOIN \"NOVRA_FIS.MODELO_DOCUMENTO_EFD\" MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"
    "  LEFT JOIN \"NOVRA_NFE.NOTA_FISCAL\" NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
    "  LEFT JOIN \"NOVRA_NFE.HISTORICO_MANIFESTO\" H ON H.ID_HISTORICO_MANIFESTO ="
    "       (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM \"NOVRA_NFE.HISTORICO_MANIFESTO\" H2 WHERE H2.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)"
    " WHERE N.CODIGO_EMPRESA = ?1 AND N.DATA_ENTRADA >= ?2 AND N.DATA_ENTRADA < ?3"
    "   AND N.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM \"NOVRA_FIS.EMPRESA\" E WHERE EXISTS (SELECT 1 FROM \"NOVRA.USUARIO_EMPRESA\" U"
    "        WHERE U.USERNAME = ?4 AND U.CODIGO_EMPRESA IN (0, E.CODIGO_EMPRESA)))"
    "   AND N.ORIGEM IN ('M', 'D', 'R', 'A') AND N.SITUACAO IN ('A', 'V', 'D', 'O', 'L')"
    "   AND NOT EXISTS (SELECT 1 FROM \"NOVRA_VEN.DEVOLUCAO_CLIENTE\" DC WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
    "   AND (COALESCE(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM \"NOVRA_MAT.CATEGORIA_ENTRADA_USUARIO\" CU"
    "        WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND UPPER(CU.USUARIO) = ?4))"
    " ORDER BY N.DATA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA DESC";

// Must give the same 22 columns in the same order as kPisoSqlite and kColunas, since a value is
// known by its position alone: a column added to one text has to go into all three. $1 to $4 are
// the company, the first day, the day after the last and the user. The sequence number closes the
// ORDER BY because 400 notes share an entry date, and without it their order within a day would be
// left to the server. The latest event comes from a LATERAL with LIMIT 1, where the SQLite text
// looks up the highest id.
const char *const kPisoPg =
    "SELECT n.codigo_empresa, coalesce(m.codigo, mc.codigo), n.especie, n.serie, n.nota_entrada,"
    "       CASE WHEN nf.emitente = 0 THEN CASE upper(trim(nf.situacao)) WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento'"
    "                 WHEN 'A' THEN 'Autorizada' WHEN 'G' THEN 'Denegada' WHEN 'C' THEN 'Cancelada' WHEN 'I' THEN 'Inutilizada'"
    "                 WHEN 'R' THEN 'Rejeitada' END"
    "            WHEN n.data_baixa_divergencia IS NOT NULL THEN 'FECHADA'"
    "            ELSE CASE upper(trim(n.situacao)) WHEN 'A' THEN 'ABERTA' WHEN 'D' THEN 'DIVERGÊNCIAS' WHEN 'V' THEN 'ADVERTÊNCIAS'"
    "                 WHEN 'O' THEN 'AG. ANÁLISE' WHEN 'L' THEN 'ANALISADO' WHEN 'F' THEN 'FECHADA' WHEN 'C' THEN 'CANCELADA'"
    "                 WHEN 'R' THEN 'DENEGADA' END END,"
    "       CASE WHEN nf.emitente = 0 THEN CASE trunc(nf.forma_emissao) WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS'"
    "                 WHEN 3 THEN 'Contingência SCAN' WHEN 4 THEN 'Contingência DPEC' WHEN 5 THEN 'Contingência FS-DA'"
    "                 WHEN 6 THEN 'Contingência SVC-AN' WHEN 7 THEN 'Contingência SVC-RS' WHEN 9 THEN 'Contingência off-line NFC-e' END END,"
    "       n.sequencial_categoria_entrada,"
    "       CASE WHEN f.cgc IS NULL THEN n.codigo_cliente ELSE n.codigo_fornecedor END,"
    "       CASE WHEN f.cgc IS NULL THEN cl.razao_social ELSE f.razao_social END,"
    "       n.data_emissao, n.data_entrada, n.valor_total, n.chave_acesso_nfe,"
    "       CASE WHEN nf.emitente = 0 THEN coalesce(nf.usuario_criacao, '') || ' ' || coalesce(to_char(nf.data_criacao, 'DD/MM/YYYY HH24:MI'), '') END,"
    "       CASE WHEN coalesce(n.importada, 0) = 1 THEN 'Sim' ELSE 'Não' END, n.situacao, n.sequencial_nota_entrada,"
    "       CASE h.evento WHEN 'CO' THEN 'Confirmação da Operação' WHEN '1' THEN 'Confirmação da Operação'"
    "                     WHEN 'CC' THEN 'Ciência da Operação' WHEN '2' THEN 'Ciência da Operação'"
    "                     WHEN 'DO' THEN 'Desconhecimento' WHEN '3' THEN 'Desconhecimento'"
    "                     WHEN 'OR' THEN 'Operação não Realizada' WHEN '4' THEN 'Operação não Realizada' WHEN 'X' THEN 'Desacordo' END,"
    "       CASE WHEN h.evento IS NULL THEN NULL WHEN h.evento IN ('CO', '1') THEN 'Sim/Confirmado' ELSE 'Sim' END,"
    "       CASE WHEN EXISTS (SELECT 1 FROM novra_ven.item_multicte im WHERE im.cte_chave_acesso = n.chave_acesso_nfe) THEN 'Sim' END,"
    "       n.importada"
    "  FROM novra_mat.nota_entrada n"
    "  LEFT JOIN novra_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor"
    "  LEFT JOIN novra_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente"
    "  LEFT JOIN novra_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada"
    "  LEFT JOIN novra_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd"
    "  LEFT JOIN novra_fis.modelo_documento_efd mc ON mc.id_modelo_documento_efd = c.id_modelo_documento_efd"
    "  LEFT JOIN novra_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal"
    "  LEFT JOIN LATERAL (SELECT h2.evento FROM novra_nfe.historico_manifesto h2 WHERE h2.chave_acesso = n.chave_acesso_nfe"
    "                      ORDER BY h2.id_historico_manifesto DESC LIMIT 1) h ON true"
    " WHERE n.codigo_empresa = $1 AND n.data_entrada >= $2::timestamp AND n.data_entrada < $3::timestamp"
    "   AND n.codigo_empresa IN (SELECT e.codigo_empresa FROM novra_fis.empresa e WHERE EXISTS (SELECT 1 FROM novra.usuario_empresa u"
    "        WHERE u.username = $4 AND u.codigo_empresa IN (0, e.codigo_empresa)))"
    "   AND n.origem IN ('M', 'D', 'R', 'A') AND n.situacao IN ('A', 'V', 'D', 'O', 'L')"
    "   AND NOT EXISTS (SELECT 1 FROM novra_ven.devolucao_cliente dc WHERE dc.sequencial_nota_entrada = n.sequencial_nota_entrada)"
    "   AND (coalesce(c.utiliza_permissao_usuario, 0) = 0 OR EXISTS (SELECT 1 FROM novra_mat.categoria_entrada_usuario cu"
    "        WHERE cu.sequencial_categoria_entrada = n.sequencial_categoria_entrada AND upper(cu.usuario) = $4))"
    " ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC";

// One server: the plant's notes loaded, the job and its floor timed in turn. False on a wrong result.
bool mede(const bench::Options &o, int pedidos)
{
    // Declared first so that it is destroyed last: the raw connection and the floor below are
    // built on its database and go out of scope before it.
    bench::Modulo m;
    // What the list's filters and joins need before any note can appear. The user's row has
    // company 0, which the floor's IN (0, ...) accepts for every company, so company 1 passes the
    // permission test. The model is tied to the notes and not to the category, so the floor's
    // COALESCE finds '55' through the note's own model.
    for (const char *sql : {
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 0 FROM DUAL",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Frigorífico Um', '60.701.190/0001-04', 'SP')",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (1, '1', 'NFE')",
             "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (1, 'Compra', 1)",
             "INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (1, '55', 'NF-e', 1)",
         })
        m.exec(QString::fromUtf8(sql));
    // An UPDATE on an empty table changes nothing and raises no error, so the count that follows
    // decides whether a row has to be inserted. Either way the table ends with the unified-invoice
    // flag at 1.
    m.exec(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1"));
    if (m.exec(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).result.rows.at(0).at(0).toInt() == 0)
        m.exec(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)"));
    bench::criaNumeros(m);
    // 200 suppliers and 20 clients; one note per order, 400 a day back from today, one in fifty a
    // client's return, one in five with an access key and its manifest (a second, later event on
    // every other one), a tenth closed and a tenth cancelled.
    m.exec(QStringLiteral("BEGIN"));
    // The CGC must be filled: the floor takes a supplier without one as absent and shows the
    // client's code and name in its place.
    m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                          "SELECT G.I, 'Fornecedor ' || TO_CHAR(G.I), TO_CHAR(11222333000100 + G.I), 'SP', 'A' FROM %1")
               .arg(bench::serie(200)));
    // Codes 7001 to 7020, exactly the range that 7001 + MOD(G.I, 20) draws from in the notes. They
    // stay clear of the supplier codes 1 to 200, so a client shown as a supplier, or the reverse,
    // changes the code as well as the name.
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) SELECT 7000 + G.I, 'Cliente ' || TO_CHAR(G.I), 'SP' FROM %1")
               .arg(bench::serie(20)));
    // Each value follows from G.I alone, so every run loads the same mix. Note 57 gets id 500057,
    // no supplier (57 mod 50 is 7), client 7018, situation 'A', value 157.25, no access key and
    // the imported flag; it enters today and was issued yesterday. Notes 1 to 400 enter today, and
    // 401 is the first of yesterday. The key is 14 fixed digits and the number padded to 30, so no
    // two notes share one and a manifest event joins a single note.
    m.exec(QStringLiteral(
               "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, "
               "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, "
               "DATA_ENTRADA, VALOR_TOTAL, CHAVE_ACESSO_NFE, IMPORTADA) "
               "SELECT 500000 + G.I, 1, CASE WHEN MOD(G.I, 50) = 7 THEN NULL ELSE 1 + MOD(G.I, 200) END, "
               "CASE WHEN MOD(G.I, 50) = 7 THEN 7001 + MOD(G.I, 20) END, 1, 1, G.I, '1', 'NFE', 'M', "
               "DECODE(MOD(G.I, 10), 0, 'F', 1, 'C', 2, 'D', 3, 'V', 'A'), TRUNC(SYSDATE) - TRUNC((G.I - 1) / 400) - 1, "
               "TRUNC(SYSDATE) - TRUNC((G.I - 1) / 400), 100.25 + MOD(G.I, 1000), "
               "CASE WHEN MOD(G.I, 5) = 0 THEN '35261211222333' || LPAD(TO_CHAR(G.I), 30, '0') END, CASE WHEN MOD(G.I, 3) = 0 THEN 1 END "
               "FROM %1")
               .arg(bench::serie(pedidos)));
    // Doubling the note's id leaves the odd number after it free for a second event: note 500010
    // takes 1000020 here and 1000021 below. Ids never collide, and the second event has the higher
    // one, which is how both floor texts tell the latest.
    m.exec(QStringLiteral("INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) "
                          "SELECT 2 * SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE, 'CC' FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IS NOT NULL"));
    m.exec(QStringLiteral("INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) "
                          "SELECT 2 * SEQUENCIAL_NOTA_ENTRADA + 1, CHAVE_ACESSO_NFE, 'CO' FROM NOVRA_MAT.NOTA_ENTRADA "
                          "WHERE CHAVE_ACESSO_NFE IS NOT NULL AND MOD(NOTA_ENTRADA, 10) = 0"));
    // Ends the single transaction opened before the suppliers, so the whole load costs one commit
    // instead of one per statement.
    m.exec(QStringLiteral("COMMIT"));
    // Placed after the last insert, when the tables have their full size, and before anything is
    // timed.
    bench::estatisticas(m);

    // Works on the same database as the form, so both sides read the very rows loaded above.
    bench::Bruto bruto(m.database);
    auto *ws = CreateForm<TF_Nota_Entrada_Novo>();
    // The global is set before the form is shown and goes back to null after the delete, so it
    // never points to a destroyed form.
    F_Nota_Entrada_Novo = ws;
    // A fixed size keeps the number of visible rows, and so the drawing cost, the same however
    // many notes are loaded.
    ws->resize(1366, 700);
    ws->show();
    ws->FormShow();
    // The grab draws the grid's viewport at once. Without it the repaint would wait for an event
    // loop that main never starts, and the time would leave out the drawing.
    auto job = [&] {
        ws->btnLocalizaClick(ws->btnLocaliza);
        ws->view_NotasEntrada->viewport()->grab();
    };
    // One run ahead of the comparison, so that the costs of the first opening fall outside it.
    job();
    // The server's date and not this machine's, because the notes were dated by the server's
    // SYSDATE; with two clocks the period could slip by a day.
    const QDate hoje = DataHoraServidor().date();
    // Read the same way as the name stored in USUARIO_EMPRESA, so the floor's test on the user
    // finds that row.
    const QString usuario = m.exec(QStringLiteral("SELECT USER FROM DUAL")).result.rows.at(0).at(0).toString();
    // The values go in the order of ?1 to ?4 and $1 to $4. The upper limit is exclusive, hence
    // tomorrow: the period runs from 60 days ago to the end of today, 61 days in all.
    bench::PisoBruto piso(bruto, kPisoSqlite, kPisoPg, {bench::numero(1), bench::dia(hoje.addDays(-60)), bench::dia(hoje.addDays(1)), bench::texto(usuario)});
    std::vector<bench::Linha> linhas;
    const QString nome = QStringLiteral("incoming-invoice list, %1 orders, %2").arg(pedidos).arg(QString::fromLatin1(bruto.servidor()));
    bool ok = bench::listaContraPiso(o, pedidos, nome, bruto, piso, job, ws->Q_Nota_Entrada, kColunas, false, linhas);
    // Situations 'F' and 'C' take two notes in ten, which leaves four fifths, and at most 61 days
    // of 400 notes fall in the period. A hundred thousand orders give 24,400 * 4 / 5 = 19,520
    // rows; ten thousand cover only 25 days, all inside it, and give 8,000.
    const int esperadas = int(std::min<long long>(pedidos, 61LL * 400) * 4 / 5);
    // Agreement between the two sides is not enough, as both could be empty or wrongly filtered
    // alike. The margin is a fiftieth plus two rows: 392 for 19,520 and 162 for 8,000. This check
    // can only turn the result to false, never mend a failed comparison.
    if (std::abs(int(linhas.size()) - esperadas) > esperadas / 50 + 2) {
        std::printf("%s: %d rows, about %d expected\n", qPrintable(nome), int(linhas.size()), esperadas);
        ok = false;
    }
    // Deleted by hand while the database is still alive, since m is destroyed only on return.
    delete ws;
    F_Nota_Entrada_Novo = nullptr;
    return ok;
}

}  // namespace

// Each call of mede builds its own module, form and floor and resets the form's global, so nothing
// it sets up is carried from one server to the next.
int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is built, so this has to come first; the
    // form is then drawn in memory and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A full QApplication, because the form is made of widgets, and it must exist before mede
    // creates the first one.
    QApplication app(argc, argv);
    return bench::emAmbos(argc, argv, mede);
}
