// The load-list assembly screens opened from the order list: the orders offered, adding with the
// Marchant, cost-object and concurrency rules (each add one transaction), removing, the picker,
// the routing lock, the loading-order moves and the release to the expedition.
#include "PedidoFixture.h"
#include "db/Database.h"
#include "module/DataModule_Library.h"
#include "oracle/Session.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "framework/U_PesquisaGlobal5.h"

#include <QApplication>
#include <QDate>
#include <cmath>
#include <QItemSelectionModel>
#include <QRegularExpression>

namespace {

// Each test builds its own orders through the host connection, opens one screen with tela() and
// drives it by calling its handlers. Questions and modal forms are answered by handlers queued on
// dialogs and modal before the click that raises them, so that order matters when a step is added.
// A test that needs a second screen must delete m_tela and null it first.
class Montagem : public PedidoFixture {
protected:
    // The starting state lets a plain add run without interruption: no client consultation, no
    // question about a new load list (ALTERAR_PEDIDOS = 0), and region 0 for the user. Emptying
    // ROMANEIO lets romaneios() count just what a test made.
    void SetUp() override
    {
        PedidoFixture::SetUp();
        for (const char *sql : {"UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0",
                                "UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1, ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'FATURISTA'",
                                "INSERT INTO NOVRA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (0, 'FATURISTA')",
                                "DELETE FROM NOVRA_VEN.ROMANEIO"})
            host(QString::fromUtf8(sql));
        RegistraMontagemRomaneio();
    }
    void TearDown() override
    {
        // The screen goes before the base fixture's teardown because it was created on that
        // fixture's list form. A test that already deleted its screen left a null here, which
        // delete accepts.
        delete m_tela;
        m_tela = nullptr;
        PedidoFixture::TearDown();
    }
    // An order with one item worth 20, delivered today unless changed.
    void comItem(int id, QVariantMap campos = {})
    {
        // The default applies only when the key is absent. A caller can pass DATA_ENTREGA with a
        // null value to get an order without a delivery date, as the Marchant comparison does.
        if (!campos.contains("DATA_ENTREGA"))
            campos["DATA_ENTREGA"] = "SQL:TRUNC(SYSDATE)";
        // The item takes the order's own number as its key, so a row written for item 102 belongs
        // to order 102. The value is 2 x 10 = 20.
        pedido(id, campos);
        item(id, id, 51, "U", 2, 10);
    }
    // The screen over the orders handed over (none: no restriction), shown.
    TMontagemRomaneio *tela(bool carregamento, const QList<int> &entregues = {})
    {
        // The list form is shown before the assembly screen is created on it. Key 2 is then
        // emptied, or orders handed over by an earlier call in the same test would still be let
        // through.
        TF_DigitacaoPedido *l = lista();
        l->FormShow();
        LimpaClausulaIn(2);
        for (int p : entregues)
            InsereClausulaIn(2, p);
        // The casts to the common base give both branches of the conditional one pointer type; the
        // two form classes could not be mixed in it otherwise.
        m_tela = carregamento ? static_cast<TMontagemRomaneio *>(CreateForm<TF_AdicionaPedidoRomaneioCarregamento>(l))
                              : static_cast<TMontagemRomaneio *>(CreateForm<TF_AdicionaPedidoRomaneio>(l));
        // The mode, like the statement changes below, has to be in place before FormShow, which
        // opens the candidates.
        m_tela->vFiltro_digitacao_pedido = QStringLiteral("R");
        // The marker is an SQL comment, so with nothing handed over it stays in the text and
        // restricts nothing. The two delivery-date queries are not touched here, which is why
        // filtering by date lifts the restriction.
        if (!entregues.isEmpty())
            for (TQuery *q : {m_tela->Q_PedidosRegiao, m_tela->Q_PedidosEquipe})
                SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_PEDIDOS*/"),
                                  QStringLiteral(" AND EXISTS (SELECT 1 FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "));
        m_tela->FormShow();
        return m_tela;
    }
    static QStringList chaves(TDataSet *q, const char *coluna = "SEQUENCIAL_PEDIDO")
    {
        // Values are read by row index, so the dataset's cursor stays where it was. A closed
        // dataset and an empty one both give an empty list; tests that care which it is also check
        // Active(). A null value comes out as an empty string.
        QStringList r;
        if (!q->Active())
            return r;
        for (int i = 0; i < q->rowCount(); ++i)
            r << q->rowValue(i, q->FieldByName(QString::fromLatin1(coluna))->Index()).toString();
        return r;
    }
    // Marks candidate or load-list rows by order key and focuses the first of them.
    static void marca(TDBGrid *g, TDataSet *q, const QList<int> &pedidos)
    {
        // The old marks go first because the rows below are added to the selection, not put in its
        // place.
        g->clearSelection();
        const int c = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
        bool primeiro = true;
        for (int r = 0; r < q->rowCount(); ++r)
            if (pedidos.contains(q->rowValue(r, c).toInt())) {
                // Select adds the row to those already marked, and Rows widens the mark from
                // column 0 to the whole row.
                g->selectionModel()->select(g->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                // The focus goes to the first match in grid order, not in the order of the
                // argument. It matters: a new load list copies its header from the focused
                // candidate.
                if (primeiro)
                    q->setCurrentRow(r);
                primeiro = false;
            }
    }
    QVariant pedidoDb(int id, const char *coluna)
    {
        // Reads the table itself rather than the screen's dataset, so a test sees what was really
        // written or undone.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }
    // Counts the load lists of any user and state. Zero after a refused add therefore proves that
    // the list created for that add was rolled back.
    int romaneios() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO").toInt(); }
    void romaneio(int id, const QString &usuario = QStringLiteral("FATURISTA"), const QString &data = QStringLiteral("SYSDATE"), int expedido = 0)
    {
        // The date goes into the statement as an SQL expression, for instance TRUNC(SYSDATE) - 90,
        // while the user is quoted as text. Both are filled in by one arg call, so the text of one
        // is not searched for the other's place.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, EXPEDIDO) "
                            "VALUES (%1, 1, %2, 0, '%3', %4)")
                 .arg(id)
                 .arg(data, usuario)
                 .arg(expedido));
    }
    // The picker's answer: that number, then Ok.
    void escolhe(int numero)
    {
        // The handler runs later, when the click under test opens the picker, so the number is
        // captured by value. Call this before that click and after any question expected first.
        modal->expect([numero](TForm *f) {
            auto *p = qobject_cast<TF_DigitacaoPedidoSelecionaRomaneio *>(f);
            p->NumEdit1->SetValue(numero);
            p->B_Sair->Click();
            return mrOk;
        });
    }
    // After this, giving an order CODIGO_REPRESENTANTE 21 is enough to make it a Marchant order,
    // as long as its client shares entity 300 with the agent. Both halves are needed: composition
    // 'R' on the commission and the same entity on client and agent.
    void marchant()
    {
        // Representative 21 is client 30's own entity, with a commission of composition 'R'.
        host("INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Repasse', 'R')");
        host("INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, TIPO_AGENTE, VENDA_PADRAO, ID_TIPO_COMISSAO) VALUES (21, 300, 'V', 'T', 1)");
    }
    // Owned by the fixture: set by tela(), which overwrites it without deleting, and freed in
    // TearDown. After deleting it in a test, set it to null or TearDown deletes it again.
    TMontagemRomaneio *m_tela = nullptr;
};

// Order 102, issued forty days ago, tells the readings apart: listed when handed over, outside the
// period once the delivery filter is on, and outside it in the loading-order form even when handed
// over. Order 103 was not handed over, so it appears only when the restriction is gone.
TEST_F(Montagem, CandidatesAreTheHandedOverOrdersAndTheDeliveryFilterLiftsThat)
{
    comItem(101, {{"DATA_ENTREGA", "SQL:TRUNC(SYSDATE)"}});
    comItem(102, {{"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 40"}, {"DATA_ENTREGA", "SQL:TRUNC(SYSDATE)"}});
    comItem(103, {{"DATA_ENTREGA", "SQL:TRUNC(SYSDATE)"}, {"SEQUENCIAL_REGIAO_VENDA", 4}});
    pedido(104);  // no item
    comItem(105, {{"FECHADO", 0}});
    TMontagemRomaneio *f = tela(false, {101, 102, 104, 105});
    EXPECT_EQ(chaves(f->Q_Pedidos), (QStringList{"101", "102"}));  // whatever the date; open and item-less ones out
    // A delivery-date filter drops the restriction, and the period applies (region 0 offers all).
    f->CHK_FiltroData->click();
    EXPECT_TRUE(f->B_Filtrar->isEnabled());
    f->B_FiltrarClick();
    EXPECT_EQ(chaves(f->Q_Pedidos), (QStringList{"101", "103"}));
    delete m_tela;
    m_tela = nullptr;
    f = tela(true, {101, 102});
    EXPECT_EQ(chaves(f->Q_Pedidos), QStringList{"101"});  // loading-order form: within the list's period
    EXPECT_TRUE(f->b_Romaneio->isHidden());
}

// The minimum of 1000 belongs to agent 20 and species 9. Orders 103 and 104 go through agent 21,
// who has no minimum, so their value of 20 does not hide them.
TEST_F(Montagem, MinimumValueAndMarchantCount)
{
    marchant();
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (20, 9, 1000)");
    comItem(101);                                                // 20 below 1000: hidden
    comItem(102, {{"CODIGO_CLIENTE", 31}});                       // the client has one species: shown
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (31, 9)");
    comItem(103, {{"CODIGO_REPRESENTANTE", 21}});
    comItem(104, {{"CODIGO_REPRESENTANTE", 21}});
    TMontagemRomaneio *f = tela(false);
    EXPECT_EQ(chaves(f->Q_Pedidos), (QStringList{"102", "103", "104"}));
    // The count belongs to the group of company, region and day, not to the order: 102 is no
    // Marchant order itself but shows 2 because 103 and 104 share its group.
    EXPECT_EQ(chaves(f->Q_Pedidos, "QTDE_MARCHANT"), (QStringList{"2", "2", "2"}));
    EXPECT_EQ(chaves(f->Q_Pedidos, "DESCRICAO_COMPOSICAO"), (QStringList{"", "Repasse", "Repasse"}));
}

// The candidate statement as it was: the Marchant orders counted by a subquery per candidate, in
// place of the grouped count joined by company, group and days.
QString candidatosReferencia(QString sql)
{
    // The joined subquery is taken to run from its LEFT JOIN up to the WHERE of the main
    // statement. The search is for exact text, spaces included, so reformatting the candidate SQL
    // means changing these strings too.
    const int juncao = sql.indexOf(QStringLiteral("  LEFT JOIN (SELECT PM.CODIGO_EMPRESA"));
    const int onde = sql.indexOf(QStringLiteral(" WHERE PEDIDO.NUMERO_PEDIDO > 0"));
    const QString coluna = QStringLiteral("NVL(MQ.QUANTIDADE, 0) QTDE_MARCHANT");
    // A missing WHERE gives -1, which is also less than the join's position, so one comparison
    // covers both cases. The empty result makes confereCandidatos fail instead of comparing a
    // statement with itself.
    if (juncao < 0 || onde < juncao || !sql.contains(coluna))
        return {};
    // The alias in the subquery tells team texts from region texts. Teams compare with a plain
    // equals, so an order without a team matches none; a missing region counts as region 0.
    QString grupo = sql.contains(QStringLiteral("PM.ID_EQUIPE_VENDA GRUPO"))
                        ? QStringLiteral("PM.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA")
                        : QStringLiteral("NVL(PM.SEQUENCIAL_REGIAO_VENDA, 0) = NVL(PEDIDO.SEQUENCIAL_REGIAO_VENDA, 0)");
    // Texts that also join by delivery day need the same condition here. An order without a
    // delivery date then matches nothing and its count is 0.
    if (sql.contains(QStringLiteral("MQ.ENTREGA")))
        grupo += QStringLiteral(" AND TRUNC(PM.DATA_ENTREGA) = TRUNC(PEDIDO.DATA_ENTREGA)");
    // Both positions were found in the unchanged text, so the cut has to come before the
    // replacement, which alters the length.
    sql.remove(juncao, onde - juncao);
    // COUNT(*) gives 0 where no order matches, the same value NVL gives the joined version when
    // its join finds no group. Cancelled orders and those already on a load list are not counted.
    sql.replace(coluna, QStringLiteral("(SELECT COUNT(*) FROM NOVRA_FIN.TIPO_COMISSAO TM\n"
                                       "         CROSS JOIN NOVRA_FIN.REPRESENTANTE RM CROSS JOIN NOVRA_VEN.PEDIDO PM CROSS JOIN NOVRA_FIN.CLIENTE CM\n"
                                       "         WHERE TM.COMPOSICAO = 'R' AND RM.ID_TIPO_COMISSAO = TM.ID_TIPO_COMISSAO\n"
                                       "           AND PM.CODIGO_REPRESENTANTE = RM.CODIGO_REPRESENTANTE\n"
                                       "           AND CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE AND CM.ID_ENTIDADE = RM.ID_ENTIDADE\n"
                                       "           AND PM.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA AND %1\n"
                                       "           AND TRUNC(PM.DATA_EMISSAO) = TRUNC(PEDIDO.DATA_EMISSAO)\n"
                                       "           AND NVL(PM.SITUACAO, ' ') <> 'C' AND PM.SEQUENCIAL_ROMANEIO IS NULL) QTDE_MARCHANT")
                                    .arg(grupo));
    return sql;
}

// Every column of every row of a candidate text, each filter open (all periods, regions, teams).
std::vector<std::vector<QVariant>> candidatos(const QString &banco, const QString &sql, QStringList *colunas)
{
    // The text runs in a query of its own on the named database, so one screen's statement can be
    // tried both on the test's data and on the demo data.
    TQuery q;
    q.SetDatabaseName(banco);
    q.SQL.SetText(sql);
    // The parameter names differ between the candidate texts; FindParam gives null for one that a
    // text lacks and it is skipped.
    for (const char *zero : {"SEQUENCIAL_REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "FILTRAR_DATA", "VISUALIZA_PEDIDOS_USUARIO"})
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(zero)))
            p->SetAsFloat(0);
    for (const char *de : {"DATA", "DATA_INICIAL_FILTRO"})
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(de)))
            p->SetAsDate(QDate(1990, 1, 1));
    for (const char *ate : {"DATA_FINAL", "DATA_FINAL_FILTRO"})
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(ate)))
            p->SetAsDate(QDate(2100, 12, 31));
    // Unlike the optional ones above, the company is expected in each text and is looked up
    // without a null check.
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
    q.Open();
    colunas->clear();
    for (int c = 0; c < q.FieldCount(); ++c)
        *colunas << q.Fields(c)->FieldName();
    // The rows are copied out because q and its data end with this function.
    std::vector<std::vector<QVariant>> linhas;
    for (int r = 0; r < q.rowCount(); ++r) {
        std::vector<QVariant> linha;
        for (int c = 0; c < q.FieldCount(); ++c)
            linha.push_back(q.rowValue(r, c));
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// The reference's and the text's rows, value by value; the rows listed.
int confereCandidatos(const QString &banco, const QString &sql)
{
    // The comparison must fail loudly when the statement changes shape. The failure is recorded
    // and the function returns early, since there is no reference to run.
    const QString antes = candidatosReferencia(sql);
    EXPECT_FALSE(antes.isEmpty()) << "the candidates no longer join the Marchant count as this test expects";
    if (antes.isEmpty())
        return 0;
    QStringList ca, cb;
    // Rows are matched by position, so both texts have to return them in the same order. The
    // rewriting only removes the join and swaps the count column, leaving the rest of the
    // statement alone.
    const auto a = candidatos(banco, antes, &ca), b = candidatos(banco, sql, &cb);
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(a.size(), b.size());
    // The shorter length bounds both loops: a difference in size is already reported above and
    // must not lead to reading past the end.
    for (size_t r = 0; r < std::min(a.size(), b.size()); ++r)
        for (int c = 0; c < std::min(ca.size(), cb.size()); ++c) {
            const QVariant &x = a[r][size_t(c)], &y = b[r][size_t(c)];
            // Nulls have to agree. Numbers may differ by one part in 1e9, so 1000 allows 1e-6,
            // while values under 1 allow a flat 1e-9. Text is kept out of the tolerance, so "1"
            // and "1.0" count as different.
            const bool iguais = x.isNull() == y.isNull() &&
                                (x.isNull() || x == y || (x.canConvert<double>() && y.canConvert<double>() && x.typeId() != QMetaType::QString &&
                                                          std::fabs(x.toDouble() - y.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(x.toDouble()))));
            EXPECT_TRUE(iguais) << "row " << r << " column " << qPrintable(ca[c]) << ": " << qPrintable(x.toString()) << " / "
                                << qPrintable(y.toString());
        }
    // The caller adds these up to make sure that the comparison had rows to work on.
    return int(a.size());
}

// The loops make 2 days x 3 regions x 3 teams x 6 kinds = 108 orders. Kind 0 is ordinary, 1 a
// Marchant order, 2 cancelled, 3 already on load list 900, 4 bought by a client of another entity
// and 5 a Marchant order without delivery date.
TEST_F(Montagem, TheGroupedMarchantCountListsAsTheCountPerCandidate)
{
    marchant();
    // Client 32 buys through agent 21 too, but is not its entity: no Marchant order.
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO) "
         "VALUES (32, 'Outro Cliente', 'Outro', 'TO', 301, 'F', 1)");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 10, 'Equipe A')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 20, 'Equipe B')");
    romaneio(900);
    // Orders over two days of issue and of delivery (one without), regions 0, 4 and none, teams 1,
    // 2 and none; Marchant ones among them, cancelled, on a load list, of the other company.
    int id = 200;
    for (int dia = 0; dia < 2; ++dia)
        for (const QVariant &regiao : {QVariant(0), QVariant(4), QVariant()})
            for (const QVariant &equipe : {QVariant(1), QVariant(2), QVariant()})
                for (int marchantTipo = 0; marchantTipo < 6; ++marchantTipo) {
                    // The fraction puts each kind at another time of the day, from 0.1 (02:24) to
                    // 0.6 (14:24), so a count that forgot to truncate the issue date would differ.
                    // The number is still the previous one when the delivery day is chosen: order
                    // 201 sees 200 and delivers today, order 202 sees 201 and delivers tomorrow.
                    QVariantMap campos{{"SEQUENCIAL_REGIAO_VENDA", regiao},
                                       {"ID_EQUIPE_VENDA", equipe},
                                       {"DATA_EMISSAO", QStringLiteral("SQL:TRUNC(SYSDATE) - %1 + 0.%2").arg(dia).arg(marchantTipo + 1)},
                                       {"DATA_ENTREGA", marchantTipo == 5 ? QVariant() : QVariant(QStringLiteral("SQL:TRUNC(SYSDATE) + %1").arg((id + dia) % 2))}};
                    if (marchantTipo >= 1)
                        campos["CODIGO_REPRESENTANTE"] = 21;
                    if (marchantTipo == 2)
                        campos["SITUACAO"] = "C";
                    if (marchantTipo == 3)
                        campos["SEQUENCIAL_ROMANEIO"] = 900;
                    if (marchantTipo == 4)
                        campos["CODIGO_CLIENTE"] = 32;
                    comItem(++id, campos);
                }
    // A Marchant order of company 2 with no region or team set here. The candidates are read for
    // company 1, whose counts it must not raise.
    comItem(++id, {{"CODIGO_EMPRESA", 2}, {"CODIGO_REPRESENTANTE", 21}});
    int listados = 0, comMarchant = 0;
    for (bool carregamento : {false, true}) {
        TMontagemRomaneio *f = tela(carregamento);
        // Four texts for each form: by region and by team, each with and without the delivery-date
        // filter. The trace names the form and the query, since the row and column of a failure
        // alone would not tell which text it came from.
        for (TQuery *q : {f->Q_PedidosRegiao, f->Q_PedidosEquipe, f->Q_PedidoRegiaoFiltroData, f->Q_PedidoEquipeFiltroData}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 %2").arg(carregamento ? "loading" : "assignment", q->objectName())));
            listados += confereCandidatos(database.host().DatabaseName(), q->SQL.Text());
            QStringList colunas;
            for (const auto &linha : candidatos(database.host().DatabaseName(), q->SQL.Text(), &colunas))
                comMarchant += linha[size_t(colunas.indexOf(QStringLiteral("QTDE_MARCHANT")))].toInt() > 0;
        }
        delete m_tela;
        m_tela = nullptr;
    }
    // Without these lower bounds the comparison would also pass on empty lists or on counts that
    // are zero throughout.
    EXPECT_GT(listados, 100);
    EXPECT_GT(comMarchant, 20);  // the set reaches counts other than none

    // The same texts run again over the demo data. The screens still open on the fixture's
    // database and only lend their SQL, so here just the agreement is checked, not how many rows
    // there are.
    TestDatabase demo(true);
    for (bool carregamento : {false, true}) {
        TMontagemRomaneio *f = tela(carregamento);
        for (TQuery *q : {f->Q_PedidosRegiao, f->Q_PedidosEquipe, f->Q_PedidoRegiaoFiltroData, f->Q_PedidoEquipeFiltroData}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("demo %1 %2").arg(carregamento ? "loading" : "assignment", q->objectName())));
            confereCandidatos(demo.host().DatabaseName(), q->SQL.Text());
        }
        delete m_tela;
        m_tela = nullptr;
    }
}

TEST_F(Montagem, SortingTwiceLeavesTheLastOrderAndAFailureRestoresTheCursor)
{
    comItem(101);
    comItem(102, {{"CODIGO_CLIENTE", 31}});
    TMontagemRomaneio *f = tela(true);
    // Two sorts in a row show that the second ORDER BY takes the place of the first; appended, the
    // count below would be 2 and the statement invalid.
    f->CliqueTitulo(f->DBGrid1, 5);  // client name
    f->CliqueTitulo(f->DBGrid1, 0);
    const QString sql = f->Q_Pedidos->SQL.Text();
    EXPECT_EQ(sql.count(QStringLiteral("\nORDER BY")), 1) << sql.toStdString();
    EXPECT_TRUE(sql.trimmed().endsWith(QStringLiteral("ORDER BY \"NUMERO_PEDIDO\""))) << sql.toStdString();
    f->CliqueTitulo(f->DBGrid1, 99);  // not a column of the grid: nothing
    EXPECT_EQ(f->Q_Pedidos->SQL.Text(), sql);
    // A failing reopen leaves the cursor and the grid's repainting as they were.
    database.administer({QStringLiteral("DROP TABLE NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE")});
    EXPECT_ANY_THROW(f->CliqueTitulo(f->DBGrid1, 0));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(f->Q_Pedidos->ControlsDisabled());
}

// PostgreSQL plans the candidates of a period for the orders that period holds: with no way to
// tell how many orders fall on a range of truncated days it counted on a handful and joined the
// candidates in nested loops that read every client again for each order.
TEST_F(Montagem, OnPostgresTheCandidatesOfAPeriodArePlannedForTheOrdersItHolds)
{
    if (!TestDatabase::onPostgres())
        GTEST_SKIP() << "the embedded server's plan gives no row counts";
    const int doDia = 300;
    database.host().StartTransaction();
    // Orders past the first 300 get an issue day from 1 to 40 days back and never today: i = 300
    // gives 300 % 40 = 20, so 21 days. The day itself therefore holds exactly 300.
    for (int i = 0; i < 2 * doDia; ++i) {
        // Half on the list's day (today), half spread over the forty days before it.
        const QString emissao = i < doDia ? QStringLiteral("SQL:TRUNC(SYSDATE)") : QStringLiteral("SQL:TRUNC(SYSDATE) - %1").arg(1 + i % 40);
        comItem(1001 + i, {{"DATA_EMISSAO", emissao}});
    }
    database.host().Commit();
    // The planner estimates from gathered statistics, so they have to be refreshed after the
    // inserts or the figures would not reflect the 600 new orders.
    database.administerNative({QStringLiteral("ANALYZE")}, {QStringLiteral("ANALYZE")});
    TMontagemRomaneio *f = tela(true);
    // The real row count has to be known before an estimate can be held against it, hence the
    // assert.
    ASSERT_EQ(f->Q_Pedidos->rowCount(), doDia);
    // The plan is asked for with the values bound by the screen, because the estimate depends on
    // the day given.
    db::ParamList binds;
    for (int i = 0; i < f->Q_Pedidos->Params.Count(); ++i)
        binds.push_back(db::Param{f->Q_Pedidos->Params.Items(i)->key(), f->Q_Pedidos->Params.Items(i)->boundValue()});
    const QStringList plano = dynamic_cast<oracle::Session &>(database.host().connection()).queryPlan(f->Q_Pedidos->SQL.Text(), binds);
    // The candidates' own read of the orders (the Marchant count reads them as "pm"), e.g.
    // "Index Scan using pedido_pkey on pedido  (cost=0.29..95052.28 rows=17 width=9209)".
    static const QRegularExpression leitura(QStringLiteral("Scan (?:using \\S+ )?on pedido +\\(cost=\\S+ rows=(\\d+)"));
    // -1 means that no step matched, which the assert below reports along with the whole plan
    // instead of letting it pass for a low estimate. With several matches the last one counts.
    int estimadas = -1;
    for (const QString &passo : plano)
        if (const QRegularExpressionMatch m = leitura.match(passo); m.hasMatch())
            estimadas = m.captured(1).toInt();
    ASSERT_GE(estimadas, 0) << qPrintable(plano.join(QLatin1Char('\n')));
    // Later conditions (the minimum value) are guessed at a third each; the day's range must not be.
    EXPECT_GE(estimadas, doDia / 10) << qPrintable(plano.join(QLatin1Char('\n')));
}

// Order 101 differs from 102 in region, issue day and freight mode, so the header shows which of
// the two marked orders it was taken from.
TEST_F(Montagem, ANewLoadListTakesTheFocusedCandidateAndItsCostObject)
{
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 77 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    host("UPDATE NOVRA_VEN.PRODUTO SET QUANTIDADE_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 51");  // 10 kg a box
    comItem(101, {{"SEQUENCIAL_REGIAO_VENDA", 4}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 1"}, {"CODIGO_MODALIDADE_FRETE", 2}});
    comItem(102);
    TMontagemRomaneio *f = tela(false, {101, 102});
    marca(f->DBGrid1, f->Q_Pedidos, {101, 102});
    f->b_AdicionaClick();
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();  // no question without ALTERAR_PEDIDOS
    ASSERT_EQ(romaneios(), 1);
    // The exit date depends on the day of the run, so the CASE turns it into a fixed word:
    // yesterday, the issue day of 101. Any other date would leave the last part empty.
    EXPECT_EQ(hostScalar("SELECT CODIGO_EMPRESA || '|' || SEQUENCIAL_REGIAO_VENDA || '|' || CODIGO_OBJETO_CUSTO || '|' || CODIGO_MODALIDADE_FRETE || '|' || "
                         "EXPEDIDO || '|' || USUARIO_VISTO || '|' || CASE WHEN TRUNC(DATA_SAIDA) = TRUNC(SYSDATE) - 1 THEN 'ontem' END FROM NOVRA_VEN.ROMANEIO")
                  .toString(),
              "1|4|77|2|0|FATURISTA|ontem");
    const QString r = f->sequencial_romaneio;
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio), (QStringList{"101", "102"}));
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio, "ORDEM_CARREGAMENTO"), (QStringList{"1", "2"}));
    EXPECT_EQ(pedidoDb(101, "USUARIO_INCLUSAO_ROMANEIO").toString(), "FATURISTA");
    EXPECT_TRUE(chaves(f->Q_Pedidos).isEmpty());
    EXPECT_EQ(f->Label4->Caption(), "2");
    // Two orders of 2 boxes at 10 kg each make 40 kg.
    EXPECT_EQ(f->Label5->Caption(), FormatFloat("###,###,##0.000", 40) + " KG");
    EXPECT_TRUE(f->b_Enviar->isEnabled());
    // With orders on an unsent load list the exit button is disabled; the removal test shows it
    // coming back once the list is empty.
    EXPECT_FALSE(f->B_Sair->isEnabled());
    EXPECT_EQ(f->grpRomaneio->title(), " Romaneio Número - " + r);
}

// The new load list has cost object 77 from category 5, while order 102 belongs to category 6 with
// 88. Order 101 would fit, so finding it unplaced shows that the add stands or falls as a whole.
TEST_F(Montagem, AnotherCostObjectStopsTheAddAndLeavesNothing)
{
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 77 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CODIGO_OBJETO_CUSTO, CONSULTA_SIT_CLIENTE_SEFAZ) "
         "VALUES (6, 'Bonificação', 1, 88, 0)");
    comItem(101);
    comItem(102, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 6}});
    TMontagemRomaneio *f = tela(false);
    marca(f->DBGrid1, f->Q_Pedidos, {101, 102});
    // DispatchEvent returns false when the handler was stopped, and the message then lies in
    // dialogs. Calling the handler directly would let the exception end the test.
    EXPECT_FALSE(DispatchEvent([&] { f->b_AdicionaClick(); }));
    EXPECT_EQ(dialogs->lastText(), "A categoria do pedido (102) não possui o mesmo objeto de custo do romaneio!");
    EXPECT_EQ(romaneios(), 0);  // the load list made for the add is gone too
    EXPECT_TRUE(pedidoDb(101, "SEQUENCIAL_ROMANEIO").isNull());
    // The screen has to go back as well as the database: no list open, no number in the title and
    // both orders offered again.
    EXPECT_FALSE(f->Q_Pedido_Romaneio->Active());
    EXPECT_EQ(f->grpRomaneio->title(), "Romaneio");
    EXPECT_EQ(chaves(f->Q_Pedidos), (QStringList{"101", "102"}));
}

// The forms differ when a Marchant order is marked with others. The assignment form leaves the
// Marchant ones out and adds the rest, but stops if nothing else is marked; the loading-order form
// stops in either case and takes one only when it is alone.
TEST_F(Montagem, MarchantRulesOfBothForms)
{
    marchant();
    comItem(101, {{"CODIGO_REPRESENTANTE", 21}});
    comItem(102, {{"CODIGO_REPRESENTANTE", 21}});
    comItem(103);
    TMontagemRomaneio *f = tela(false);
    marca(f->DBGrid1, f->Q_Pedidos, {101, 102});
    EXPECT_FALSE(DispatchEvent([&] { f->b_AdicionaClick(); }));
    EXPECT_EQ(dialogs->lastText(), " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");
    EXPECT_EQ(romaneios(), 0);
    // With another order the Marchant ones are named and left out.
    marca(f->DBGrid1, f->Q_Pedidos, {101, 102, 103});
    f->b_AdicionaClick();
    // Entry 0 is the refusal of the first click, so the notice of the second click is entry 1.
    EXPECT_TRUE(dialogs->shown[1].text.contains("Os pedidos: 101, 102, não serão incluidos no romaneio!")) << dialogs->shown[1].text.toStdString();
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio), QStringList{"103"});
    delete m_tela;
    m_tela = nullptr;
    // Loading-order form: a Marchant order with another one stops; alone it is added.
    f = tela(true);
    // The orders left out above are still without a load list, so this form can offer them again.
    marca(f->DBGrid1, f->Q_Pedidos, {101, 102});
    EXPECT_FALSE(DispatchEvent([&] { f->b_AdicionaClick(); }));
    EXPECT_EQ(dialogs->lastText(), " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");
    marca(f->DBGrid1, f->Q_Pedidos, {101});
    f->b_AdicionaClick();
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio), QStringList{"101"});
}

TEST_F(Montagem, LoadingOrdersAddedToAChosenLoadList)
{
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'FATURISTA'");
    for (bool carregamento : {false, true}) {
        // Each form starts from the same data: orders made anew and one order already at place 4.
        // Without this the second pass would find 101 to 103 on the list.
        host("DELETE FROM NOVRA_VEN.PEDIDO");
        host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO");
        host("DELETE FROM NOVRA_VEN.ROMANEIO");
        romaneio(900);
        comItem(100, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 4}});
        comItem(101);
        comItem(102);
        comItem(103);
        TMontagemRomaneio *f = tela(carregamento);
        marca(f->DBGrid1, f->Q_Pedidos, {101, 102, 103});
        // ALTERAR_PEDIDOS = 1 makes the add ask whether to create a load list. The "no" leads to
        // the picker, so the answer and the picker's handler both have to be queued before the
        // click.
        dialogs->expect(IDNO);  // "Deseja gerar um novo romaneio? "
        escolhe(900);
        f->b_AdicionaClick();
        EXPECT_EQ(f->sequencial_romaneio, "900");
        EXPECT_TRUE(f->existe_romaneio);
        QStringList ordens;
        for (int p : {101, 102, 103})
            ordens << pedidoDb(p, "ORDEM_CARREGAMENTO").toString();
        // The assignment form numbers on from the last place, 4, giving 5, 6 and 7. The
        // loading-order form gives the three orders one shared number, 4 + 3 = 7.
        EXPECT_EQ(ordens, carregamento ? (QStringList{"7", "7", "7"}) : (QStringList{"5", "6", "7"})) << carregamento;
        EXPECT_EQ(romaneios(), 1);
        delete m_tela;
        m_tela = nullptr;
    }
}

TEST_F(Montagem, AnOrderAnotherUserPlacedMeanwhileIsRefused)
{
    comItem(101);
    comItem(102);
    TMontagemRomaneio *f = tela(false);
    marca(f->DBGrid1, f->Q_Pedidos, {101, 102});
    // Changed after the screen read its candidates, so the grid still offers 102 as free. The add
    // has to check the table again and not rely on the row shown.
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 555 WHERE SEQUENCIAL_PEDIDO = 102");  // the other user's add
    EXPECT_FALSE(DispatchEvent([&] { f->b_AdicionaClick(); }));
    EXPECT_EQ(dialogs->lastText(), "Atenção! O Pedido (102) já foi incluído em outro romaneio. Verifique!");
    // The other user's placement must survive, and 101, which was free, must not stay behind on a
    // list that was undone.
    EXPECT_EQ(pedidoDb(102, "SEQUENCIAL_ROMANEIO").toInt(), 555);
    EXPECT_TRUE(pedidoDb(101, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(romaneios(), 0);
}

TEST_F(Montagem, RemovingOrders)
{
    comItem(101);
    comItem(102);
    comItem(103);
    TMontagemRomaneio *f = tela(false);
    f->b_Adiciona_TodosClick();
    ASSERT_EQ(chaves(f->Q_Pedido_Romaneio), (QStringList{"101", "102", "103"}));
    const QString r = f->sequencial_romaneio;
    // An invoiced order: nothing written.
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 103");
    // Reopened so that the rows carry the changed situation before they are marked. Order 101 is
    // marked along with the invoiced one to show that it is not removed on its own.
    f->AbrePedidoRomaneio();
    marca(f->DBGrid2, f->Q_Pedido_Romaneio, {101, 103});
    EXPECT_FALSE(DispatchEvent([&] { f->b_RemoveClick(); }));
    EXPECT_EQ(dialogs->lastText(), "Operação não Permitida! O Pedido (103), está Faturado!");
    EXPECT_EQ(pedidoDb(101, "SEQUENCIAL_ROMANEIO").toString(), r);
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 103");
    f->AbrePedidoRomaneio();
    marca(f->DBGrid2, f->Q_Pedido_Romaneio, {101});
    f->b_RemoveClick();
    // The remaining orders close the gap: 102 and 103 move from places 2 and 3 to 1 and 2. The
    // removed order gets place 0, not null.
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio, "ORDEM_CARREGAMENTO"), (QStringList{"1", "2"}));
    EXPECT_EQ(pedidoDb(101, "ORDEM_CARREGAMENTO").toInt(), 0);
    // The removal must leave no rows behind under key 0 of the shared clause table, where a later
    // statement using that key would pick them up.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 0);
    // The last orders out: the load list goes, since its user made it.
    f->b_Remove_TodosClick();
    EXPECT_EQ(romaneios(), 0);
    EXPECT_FALSE(f->Q_Pedido_Romaneio->Active());
    EXPECT_EQ(f->Label5->Caption(), "0.000");
    EXPECT_TRUE(f->B_Sair->isEnabled());
    EXPECT_FALSE(f->b_Enviar->isEnabled());
    // Another user's load list stays when emptied.
    romaneio(901, QStringLiteral("OUTRO"));
    // Order 101 is put on the list by SQL and the number set by hand, because adding through the
    // screen would create a list belonging to FATURISTA, which is deleted when emptied.
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 901, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 101");
    f->sequencial_romaneio = "901";
    f->AbrePedidoRomaneio();
    marca(f->DBGrid2, f->Q_Pedido_Romaneio, {101});
    f->b_RemoveClick();
    EXPECT_EQ(romaneios(), 1);
}

// A lot on its item marks order 102 as shipped. Remove-all takes what it can instead of refusing
// outright, so 101 leaves, 102 stays and the load list is kept for it; the screen closes its view
// of it all the same.
TEST_F(Montagem, LoadingOrderFormRemoveAllKeepsShippedOrders)
{
    romaneio(900);
    comItem(101, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 1}});
    comItem(102, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 2}});
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE) VALUES (1, 102, 'L1')");
    TMontagemRomaneio *f = tela(true);
    f->sequencial_romaneio = "900";
    f->AbrePedidoRomaneio();
    f->b_Remove_TodosClick();
    EXPECT_TRUE(pedidoDb(101, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(pedidoDb(102, "SEQUENCIAL_ROMANEIO").toInt(), 900);
    EXPECT_EQ(romaneios(), 1);
    EXPECT_FALSE(f->Q_Pedido_Romaneio->Active());
}

// An integration row on one of its orders is enough to lock the whole load list. The lock is
// tested from both ways in: choosing the list in the picker and opening it on the screen.
TEST_F(Montagem, RoutingIntegratedLoadList)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'FATURISTA'");
    romaneio(900);
    comItem(100, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 1}});
    host("INSERT INTO NOVRA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO_INTEGRACAO) VALUES (1, 100, 1, 'E')");
    comItem(101);
    TMontagemRomaneio *f = tela(false);
    // The picker refuses it with the warning naming the service.
    marca(f->DBGrid1, f->Q_Pedidos, {101});
    dialogs->expect(IDNO);
    escolhe(900);
    EXPECT_FALSE(DispatchEvent([&] { f->b_AdicionaClick(); }));
    EXPECT_EQ(dialogs->lastText(), "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no Pathfind! Verifique!");
    EXPECT_TRUE(pedidoDb(101, "SEQUENCIAL_ROMANEIO").isNull());
    // "Romaneio" opens it with the six move buttons disabled.
    f->sequencial_romaneio = "900";
    f->AbrePedidoRomaneio();
    f->BloqueiaRomaneioIntegrado("900");
    f->AbrePedidos();  // reopening the lists and moving along the load list keep them disabled
    f->AbrePedidoRomaneio();
    // Moving the cursor normally decides afresh whether up and down are enabled, so the lock has
    // to hold there too.
    f->Q_Pedido_Romaneio->First();
    for (TButton *b : {f->b_Adiciona_Todos, f->b_Adiciona, f->b_Remove_Todos, f->b_Remove, f->b_Sobe, f->b_Desce})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The employee's permission is read again by the next call, which then enables the buttons
    // without reopening the screen.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 1 WHERE USERNAME = 'FATURISTA'");
    f->BloqueiaRomaneioIntegrado("900");
    EXPECT_TRUE(f->b_Adiciona->isEnabled());
}

// The dates stand on either side of the limit: 90 days old is offered, 91 is not. A list already
// released is still offered as long as it has no seal, which is what keeps 902 in and 903 out.
TEST_F(Montagem, PickerOffersTheOpenLoadListsOfTheMode)
{
    romaneio(900, "FATURISTA", "TRUNC(SYSDATE) - 90");
    romaneio(901, "FATURISTA", "TRUNC(SYSDATE) - 91");
    romaneio(902, "FATURISTA", "SYSDATE", 1);  // released, no seal
    romaneio(903);
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-1' WHERE SEQUENCIAL_ROMANEIO = 903");
    TMontagemRomaneio *f = tela(false);
    auto *p = CreateForm<TF_DigitacaoPedidoSelecionaRomaneio>(f);
    // The picker was created on the screen, so it is freed at the end of the test body, before
    // TearDown deletes the screen.
    std::unique_ptr<TF_DigitacaoPedidoSelecionaRomaneio> libera(p);
    auto oferecidos = [&] {
        // The ordering is added here so that the expected list does not depend on how the server
        // returns the rows.
        auto q = NovaConsulta(p->SqlRomaneios(false) + QStringLiteral(" ORDER BY 1"));
        q->Open();
        return chaves(q.get(), "Romaneio");
    };
    EXPECT_EQ(oferecidos(), (QStringList{"900", "902"}));
    // Too old, sealed and nonexistent all get the same answer, and cancela stays set so that the
    // caller does not take the number.
    for (int n : {901, 903, 42}) {
        p->NumEdit1->SetValue(n);
        p->B_SairClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), "Atenção! Romaneio não encontrado.");
        EXPECT_TRUE(p->cancela);
    }
    // Enter confirms a valid number without the search.
    p->NumEdit1->SetValue(902);
    int enter = Qt::Key_Return;
    p->dispatchKey(p->NumEdit1, enter, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(p->cancela);
    // The picker hands its result to the screen it was opened on: the number, and the mark that
    // the list existed before and was not created for this add.
    EXPECT_EQ(f->sequencial_romaneio, "902");
    EXPECT_TRUE(f->existe_romaneio);
    // Team mode: a load list with orders of two of the user's teams comes twice.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 10, 'Equipe A')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 20, 'Equipe B')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'FATURISTA')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'FATURISTA')");
    comItem(110, {{"SEQUENCIAL_ROMANEIO", 900}, {"ID_EQUIPE_VENDA", 1}});
    comItem(111, {{"SEQUENCIAL_ROMANEIO", 900}, {"ID_EQUIPE_VENDA", 2}});
    p->vFiltroDigitacaoPedido = "E";
    // The rows come once for each team with orders on the list. 902 drops out because it has no
    // orders through which a team could be matched.
    EXPECT_EQ(oferecidos(), (QStringList{"900", "900"}));
}

TEST_F(Montagem, PickerCloseBoxCancels)
{
    comItem(101);
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'FATURISTA'");
    romaneio(900);
    TMontagemRomaneio *f = tela(false);
    marca(f->DBGrid1, f->Q_Pedidos, {101});
    dialogs->expect(IDNO);
    // The form is closed without Ok and the handler gives no result of its own, so the cancel has
    // to come from the closing itself. The add is then abandoned: no number kept and no list
    // besides 900.
    modal->expect([](TForm *p) {
        p->Close();
        return mrNone;
    });
    EXPECT_FALSE(DispatchEvent([&] { f->b_AdicionaClick(); }));
    EXPECT_TRUE(f->sequencial_romaneio.isEmpty());
    EXPECT_FALSE(f->existe_romaneio);
    EXPECT_EQ(romaneios(), 1);
    EXPECT_TRUE(pedidoDb(101, "SEQUENCIAL_ROMANEIO").isNull());
}

TEST_F(Montagem, MovesFollowTheLoadingSequence)
{
    romaneio(900);
    comItem(101, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 1}});
    comItem(102, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 2}});
    comItem(103, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 3}});
    TMontagemRomaneio *f = tela(true);
    f->sequencial_romaneio = "900";
    f->AbrePedidoRomaneio();
    EXPECT_FALSE(f->b_Sobe->isEnabled());
    EXPECT_TRUE(f->b_Desce->isEnabled());
    f->b_DesceClick();  // 101 one place later
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio), (QStringList{"102", "101", "103"}));
    // The cursor follows the moved order, so repeated clicks keep moving the same one.
    EXPECT_EQ(f->Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 101);
    f->Q_Pedido_Romaneio->Last();
    EXPECT_FALSE(f->b_Desce->isEnabled());
    // The focus is on 103 in the last place, so it changes places with 101 and the list becomes
    // 102, 103, 101.
    f->b_SobeClick();
    EXPECT_EQ(chaves(f->Q_Pedido_Romaneio), (QStringList{"102", "103", "101"}));
    // Two orders holding the highest number: down is disabled on both.
    host("UPDATE NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 3 WHERE SEQUENCIAL_PEDIDO IN (101, 103)");
    f->AbrePedidoRomaneio();
    for (int r : {1, 2}) {
        f->Q_Pedido_Romaneio->setCurrentRow(r);
        EXPECT_FALSE(f->b_Desce->isEnabled()) << r;
    }
    // Order 101 is on list 900, so the package must raise an error when asked to move it on list
    // 901.
    EXPECT_THROW(hostScalar("BEGIN NOVRA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(901, 101); END;"), std::exception);
}

TEST_F(Montagem, TheLoadListSearchStartsOnTheNumberWithIniciado)
{
    TMontagemRomaneio *f = tela(false);
    QString coluna, operador;
    // The boxes can only be read while the search is open, hence from inside the handler. Without
    // the check on pending(), a search that did not open would show up merely as two empty
    // strings.
    modal->expect([&](TForm *) {
        coluna = F_PesquisaGlobal5->ComboBox1->currentText();
        operador = F_PesquisaGlobal5->ComboBox2->currentText();
        return mrCancel;
    });
    f->b_RomaneioClick();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(coluna, "Romaneio");
    EXPECT_EQ(operador, "Iniciado");
}

TEST_F(Montagem, ReleaseToTheExpedition)
{
    // With this parameter on, the release turns the loading order round: 101, 102 and 103 go from
    // 1, 2, 3 to 3, 2, 1, as checked at the end.
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    romaneio(900);
    comItem(101, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 1}});
    comItem(102, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 2}});
    comItem(103, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 3}});
    TMontagemRomaneio *f = tela(false);
    EXPECT_FALSE(f->b_Romaneio->isHidden());
    f->sequencial_romaneio = "900";
    f->AbrePedidoRomaneio();
    // A blocked client keeps the load list unreleased.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
    // Stands in for the consultation's result by setting its two fields: the blocked mark and the
    // client that ends up in the message.
    modal->expect([](TForm *c) {
        auto *consulta = qobject_cast<TConsultaClienteSefaz *>(c);
        consulta->bloqueado = true;
        consulta->sMsg = QStringLiteral("30");
        return mrOk;
    });
    EXPECT_FALSE(DispatchEvent([&] { f->b_EnviarClick(); }));
    EXPECT_EQ(dialogs->lastText().toStdString(), "OPERAÇÃO NÃO PERMITIDA! O Romaneio (900) possui Cliente(s) Bloqueado(s). \r30");
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.ROMANEIO").toInt(), 0);
    EXPECT_TRUE(f->Q_Pedido_Romaneio->Active());
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
    // Inside someone else's transaction it does not run.
    DataModule_Library->Database1->StartTransaction();
    EXPECT_FALSE(DispatchEvent([&] { f->b_EnviarClick(); }));
    DataModule_Library->Database1->Rollback();
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.ROMANEIO").toInt(), 0);
    f->Edit1->setText("Portão 2");
    f->b_EnviarClick();
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO || '|' || OBSERVACOES FROM NOVRA_VEN.ROMANEIO").toString(), "1|Portão 2");
    QStringList ordens;
    for (int p : {101, 102, 103})
        ordens << pedidoDb(p, "ORDEM_CARREGAMENTO").toString();
    EXPECT_EQ(ordens, (QStringList{"3", "2", "1"}));
    // After the release the screen is ready for another list: orders closed and notes emptied,
    // with the search button, visible at the start, now hidden.
    EXPECT_TRUE(f->b_Romaneio->isHidden());
    EXPECT_FALSE(f->Q_Pedido_Romaneio->Active());
    EXPECT_TRUE(f->Edit1->text().isEmpty());
}

TEST_F(Montagem, ACompanyWithoutParametersCannotReleaseInTheAssignmentForm)
{
    romaneio(900);
    comItem(101, {{"SEQUENCIAL_ROMANEIO", 900}, {"ORDEM_CARREGAMENTO", 1}});
    for (bool carregamento : {false, true}) {
        TMontagemRomaneio *f = tela(carregamento);
        // The row is deleted once the screen is open, so only the release meets its absence. The
        // refused first pass leaves list 900 unreleased, which is what lets the second form try it
        // again.
        host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        f->sequencial_romaneio = "900";
        f->AbrePedidoRomaneio();
        const bool ok = DispatchEvent([&] { f->b_EnviarClick(); });
        // Only the assignment form insists on the order setting; the loading-order form releases
        // without it, so the expected result is the loop variable itself.
        EXPECT_EQ(ok, carregamento);
        EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.ROMANEIO").toInt(), carregamento ? 1 : 0);
        if (!carregamento)
            EXPECT_EQ(dialogs->lastText(), "É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ");
        delete m_tela;
        m_tela = nullptr;
    }
}

TEST_F(Montagem, ClosingWithOrdersOnTheLoadList)
{
    comItem(101);
    TMontagemRomaneio *f = tela(true);
    f->b_Adiciona_TodosClick();
    // The flag starts with the opposite of the expected value here and again below, so a handler
    // that did not touch it would fail the test.
    bool fecha = true;
    f->FormCloseQuery(fecha);
    EXPECT_FALSE(fecha);  // the loading-order form stays
    delete m_tela;
    m_tela = nullptr;
    comItem(102);
    f = tela(false);
    f->b_Adiciona_TodosClick();
    // Answering no does not cancel the closing: the form may close, but its orders are taken off
    // the list first.
    dialogs->expect(IDNO);  // not sent: the orders leave the load list
    fecha = false;
    f->FormCloseQuery(fecha);
    EXPECT_TRUE(fecha);
    EXPECT_EQ(dialogs->lastText(), "Deseja enviar o romaneio gerado para expedição ?");
    EXPECT_TRUE(pedidoDb(102, "SEQUENCIAL_ROMANEIO").isNull());
}

TEST_F(Montagem, GerarRomaneioOpensTheFormOfTheParameter)
{
    comItem(101);
    TF_DigitacaoPedido *l = lista();
    l->FormShow();
    for (int usa : {0, 1}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = %1 WHERE CODIGO_EMPRESA = 1").arg(usa));
        // Closing the parameters makes the click read them again; left open, the second pass would
        // still see the value of the first.
        l->Q_Parametros->Close();
        QString aberto;
        modal->expect([&](TForm *f) {
            // The class name is taken from the form that really opened, so the test needs no cast
            // and shows the wrong name when it fails.
            aberto = f->metaObject()->className();
            return mrCancel;
        });
        l->B_CarregamentoClick();
        EXPECT_EQ(aberto, usa ? "TF_AdicionaPedidoRomaneioCarregamento" : "TF_AdicionaPedidoRomaneio");
    }
}

}  // namespace
