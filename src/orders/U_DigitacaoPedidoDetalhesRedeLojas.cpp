/*
 * Lets the user tick which stores of the client's chain receive an order, and records the choice
 * in numbered columns of the order's distribution rows. A store holds the same column number on
 * every row of the order, and the column query turns those numbers back into a list of stores.
 * Showing the form loads the stores with their ticks and starts a counter; each posted tick is
 * then checked and counted. Nothing reaches the database until the user confirms, when old and new
 * ticks are compared, removed stores free their columns, and added stores take free ones.
 */
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "db/Field.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QStringList>
#include <QVBoxLayout>
#include <set>

TF_DigitacaoPedidoDetalhesRedeLojas *F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

namespace distribuicao_rede {

// Builds one SELECT per column number and joins them with UNION ALL. MAX reduces the order's rows
// to one value: if CODIGO_CLIENTE_3 holds 812, the third branch yields (812, 3). MAX over no rows
// still returns a row, holding null, which is why the null test sits in an outer SELECT. A store
// found in two columns comes out twice. The :SEQUENCIAL_PEDIDO parameter repeats in every branch,
// but callers set it once by name.
QString SqlColunas()
{
    QStringList partes;
    for (int n = 1; n <= kLojas; ++n)
        partes << QStringLiteral("SELECT * FROM (SELECT MAX(D.CODIGO_CLIENTE_%1) CODIGO_CLIENTE, %1 COLUNA FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
                                 "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO\n"
                                 " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) C%1 WHERE C%1.CODIGO_CLIENTE IS NOT NULL")
                      .arg(n);
    return partes.join(QStringLiteral("\nUNION ALL\n"));
}

// NOT EXISTS lets this run repeatedly without creating a second row for an item. It does not
// commit, so the caller has to.
void GeraLinhas(double sequencialPedido)
{
    auto q = NovaConsulta(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)\n"
        "  SELECT NOVRA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I\n"
        "   WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "     AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO);\n"
        "END;"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    q->ExecSQL();
}

}  // namespace distribuicao_rede

using namespace distribuicao_rede;

namespace {

// One statement on every distribution row of the order, committed by itself.
void naLinhasDoPedido(const QString &set, double pedido, const QVariantMap &binds = {})
{
    // The SET clause is spliced in as text because a column name cannot be a bind; it should hold
    // nothing but column names built from a checked number, with values passed through `binds`.
    // Since the block commits, an error in a later call does not undo the earlier ones.
    auto q = NovaConsulta(QStringLiteral("BEGIN\n"
                                         "  UPDATE NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1\n"
                                         "   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO);\n"
                                         "  COMMIT;\n"
                                         "END;")
                              .arg(set));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

}  // namespace

// Only builds the controls and statements; the queries are opened later, once FormShow or the
// confirmation has given them the order number.
TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QWidget *owner, double sequencialPedido)
    : TF_Single_Form5(owner), m_pedido(sequencialPedido)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    SetCaption(QStringLiteral("Redes Lojas"));
    B_Adicionar = ToolBar1->AddButton(QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"), QStringLiteral("Adicionar Lojas Selecionadas"));
    B_Adicionar->OnClick = [this](QObject *s) { B_AdicionarClick(s); };

    Q_RedesLojas = new TQuery(this);
    Q_RedesLojas->SetName(QStringLiteral("Q_RedesLojas"));
    Q_RedesLojas->SetDatabaseName(QStringLiteral("Data_Base"));
    // Ticks are posted to the dataset's cache, not to the database. B_AdicionarClick reads them
    // from there and writes the distribution rows with statements of its own.
    Q_RedesLojas->SetCachedUpdates(true);
    // SELECIONADO and OLD_SELECAO start equal, so a later difference between them shows what the
    // user changed. The chain is made of the clients whose CGC_MATRIZ equals the order client's,
    // or the client's own CGC when it has none. The blocking state comes from the latest history
    // entry, and a client without history counts as 'D'. MIN(COLUNA) keeps a store on one line
    // even if it occupies two columns, and 9999 sorts the unticked stores after the ticked ones.
    Q_RedesLojas->SQL.SetText(QStringLiteral(
        "SELECT CASE WHEN DEST.COLUNA IS NULL THEN 0 ELSE 1 END SELECIONADO, CASE WHEN DEST.COLUNA IS NULL THEN 0 ELSE 1 END OLD_SELECAO,\n"
        "       (SELECT COUNT(*) FROM (%1) T) QTDE_ADICIONADA, DEST.COLUNA,\n"
        "       CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,\n"
        "       NVL((SELECT H.TIPO FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.ID_HISTORICO_BLOQUEIO =\n"
        "              (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
        "                  AND H2.DATA = (SELECT MAX(H3.DATA) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE))), 'D') SITUACAO_CLIENTE,\n"
        "       CASE WHEN NVL((SELECT H.TIPO FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.ID_HISTORICO_BLOQUEIO =\n"
        "              (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
        "                  AND H2.DATA = (SELECT MAX(H3.DATA) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE))), 'D') = 'B'\n"
        "            THEN 'Bloqueado' ELSE 'Desbloqueado' END DESCRICAO_SIT_CLIENTE\n"
        "  FROM NOVRA_FIN.CLIENTE CL\n"
        "  JOIN (SELECT NVL(C.CGC_MATRIZ, C.CGC) MATRIZ FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) M ON CL.CGC_MATRIZ = M.MATRIZ\n"
        "  LEFT JOIN (SELECT CODIGO_CLIENTE, MIN(COLUNA) COLUNA FROM (%1) U GROUP BY CODIGO_CLIENTE) DEST ON DEST.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
        " ORDER BY NVL(DEST.COLUNA, 9999), CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE")
                                  .arg(SqlColunas()));
    // The check runs after the row is posted, so the handler finds the new tick already in the
    // field. It also fires for the handler's own posts.
    Q_RedesLojas->AfterPost = [this](TDataSet *) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(); };
    DS_RedesLojas = new TDataSource(this);
    DS_RedesLojas->SetDataSet(Q_RedesLojas);

    Q_LocalizaColuna = new TQuery(this);
    Q_LocalizaColuna->SetName(QStringLiteral("Q_LocalizaColuna"));
    Q_LocalizaColuna->SetDatabaseName(QStringLiteral("Data_Base"));
    // May return several columns for one store, so B_AdicionarClick walks through all the rows it
    // gives.
    Q_LocalizaColuna->SQL.SetText(QStringLiteral("SELECT CODIGO_CLIENTE, COLUNA FROM (%1) T WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY COLUNA").arg(SqlColunas()));

    auto *corpo = new QVBoxLayout(Panel_Client);
    cxGridRedesLojas = new TcxGrid(Panel_Client);
    cxGridRedesLojas->setObjectName(QStringLiteral("cxGridRedesLojas"));
    cxGridRedesLojasDBTV = cxGridRedesLojas->AddView();
    TcxGridDBColumn &sel = cxGridRedesLojasDBTV->AddColumn(QStringLiteral("SELECIONADO"), QString(), 30);
    sel.CheckBox = true;
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("OLD_SELECAO"), QString()).Visible = false;
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("COLUNA"), QString()).Visible = false;
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 70);
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("CGC"), QStringLiteral("CNPJ"), 130);
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("NOME_FANTAZIA"), QStringLiteral("Fantasia"), 180);
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 240);
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("SITUACAO_CLIENTE"), QString()).Visible = false;
    cxGridRedesLojasDBTV->AddColumn(QStringLiteral("DESCRICAO_SIT_CLIENTE"), QStringLiteral("Situação"), 100);
    cxGridRedesLojasDBTV->OnTitleClick = [](QObject *, int) {};
    cxGridRedesLojasDBTV->RowColor = [](TDataSet *, int) { return QColor(); };
    cxGridRedesLojasDBTV->SetDataSource(DS_RedesLojas);
    cxGridRedesLojasDBTV->ColumnsChanged();
    corpo->addWidget(cxGridRedesLojas);
    resize(820, 420);
}

// Reads the stores afresh each time the form is shown, which also discards the counter of an
// earlier visit.
void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_RedesLojas->Close();
    Q_RedesLojas->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(m_pedido);
    Q_RedesLojas->Open();
    // The count is the same scalar on every line, so the first one is enough. It counts occupied
    // columns rather than ticked lines.
    qtdeAdicionada = Q_RedesLojas->IsEmpty() ? 0 : Q_RedesLojas->FieldByName(QStringLiteral("QTDE_ADICIONADA"))->AsInteger();
}

// Keeps qtdeAdicionada in step with the ticks and takes back a tick that is not allowed. A refused
// tick was never counted, so undoing it must not touch the counter.
void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange()
{
    // The post made by `desfaz` comes back here through AfterPost with SELECIONADO = 0. Without
    // this test, refusing a tick at 50 would lower the counter to 49 and let one store too many
    // through.
    if (m_desfazendo)
        return;
    TQuery *q = Q_RedesLojas;
    auto desfaz = [&](const QString &texto) {
        MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        m_desfazendo = true;
        q->Edit();
        q->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
        q->Post();
        m_desfazendo = false;
    };
    // Unticking is accepted without further checks, even for a blocked client; the tests below
    // apply only to a store being ticked.
    if (q->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 0) {
        --qtdeAdicionada;
        return;
    }
    if (q->FieldByName(QStringLiteral("SITUACAO_CLIENTE"))->AsString() == QLatin1String("B")) {
        desfaz(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
        return;
    }
    // The counter does not yet include this store: at 49 the sum is 50 and passes, at 50 it is 51
    // and the tick is refused. The message spells out the limit, so it has to change together with
    // kLojas.
    if (qtdeAdicionada + 1 > kLojas) {
        desfaz(QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
        return;
    }
    ++qtdeAdicionada;
}

// Writes the difference between the ticks loaded and the ticks now shown. Stores that kept their
// tick are not touched, so they keep their column and the quantities in it.
void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(QObject *)
{
    const TWaitCursor espera;
    // With no store left, the distribution rows themselves are deleted, and the quantities in them
    // go too; no columns need to be worked out.
    if (qtdeAdicionada == 0) {
        auto q = NovaConsulta(QStringLiteral(
            "BEGIN\n"
            "  DELETE FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE\n"
            "   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO);\n"
            "  COMMIT;\n"
            "END;"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(m_pedido);
        q->ExecSQL();
        Close();
        return;
    }
    // The updates below change existing rows only, so each item needs its row first. The commit
    // follows separately because GeraLinhas does not do it.
    GeraLinhas(m_pedido);
    NovaConsulta(QStringLiteral("BEGIN COMMIT; END;"))->ExecSQL();
    TQuery *q = Q_RedesLojas;
    std::vector<QVariant> novas;
    // Stores taken off first, so that their columns are free for the stores added.
    for (q->First(); !q->Eof(); q->Next()) {
        // Going from 0 to 1 marks a store to add, kept in `novas` for later; going from 1 to 0
        // marks one to remove now. Equal values need no work.
        const int antes = q->FieldByName(QStringLiteral("OLD_SELECAO"))->AsInteger();
        const int agora = q->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger();
        if (antes == 0 && agora == 1)
            novas.push_back(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        if (antes != 1 || agora != 0)
            continue;
        Q_LocalizaColuna->Close();
        Q_LocalizaColuna->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(m_pedido);
        Q_LocalizaColuna->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        Q_LocalizaColuna->Open();
        for (; !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next()) {
            const int coluna = Q_LocalizaColuna->FieldByName(QStringLiteral("COLUNA"))->AsInteger();
            // The number becomes part of a column name, hence the range test. Only the store code
            // is cleared here; the quantities of that column remain until another store takes it.
            if (coluna >= 1 && coluna <= kLojas)
                naLinhasDoPedido(QStringLiteral("CODIGO_CLIENTE_%1 = NULL").arg(coluna), m_pedido);
        }
    }
    // Each store added takes a column of its own: the first one no row of the order uses.
    std::set<int> usadas;
    {
        // Read again after the removals, so the columns just freed no longer appear and can be
        // given out.
        auto u = NovaConsulta(QStringLiteral("SELECT COLUNA FROM (%1) T").arg(SqlColunas()));
        u->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(m_pedido);
        u->Open();
        for (; !u->Eof(); u->Next())
            usadas.insert(u->Fields(0)->AsInteger());
    }
    // The search never goes back, since all columns below the current one are taken by then. With
    // 1, 2 and 4 in use, two new stores get 3 and then 5.
    int coluna = 1;
    for (const QVariant &loja : novas) {
        while (coluna <= kLojas && usadas.count(coluna))
            ++coluna;
        // No column is free any more, so this store and those after it are not written.
        if (coluna > kLojas)
            break;
        // A column given to another store starts without the quantities typed for an earlier one.
        naLinhasDoPedido(QStringLiteral("CODIGO_CLIENTE_%1 = :CODIGO_CLIENTE, QUANTIDADE_%1 = NULL").arg(coluna), m_pedido,
                         {{QStringLiteral("CODIGO_CLIENTE"), loja}});
        // Marks the column as taken; otherwise the next store would stop at the same number and
        // overwrite this one.
        usadas.insert(coluna);
    }
    Close();
}
