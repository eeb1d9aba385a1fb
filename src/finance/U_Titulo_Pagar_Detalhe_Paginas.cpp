// The pages of the payable title editor that only read around the title: "Ocorrências", "Anexos",
// "Nota Entrada" (the notes the title pays, with their due dates and attachments), and the
// cancellation histories of electronic payments and of settlements. Their queries, grids and
// buttons are built here with the editor and opened on every show.
#include "db/UpdateSQL.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

#include <QGridLayout>

// Holds the due-date dialog just while it is on screen: b_vencimentosClick fills it before the
// modal call and sets it back to null after deleting the form, so code that reads it at another
// time has to expect null.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada *F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;

namespace {

// Builds a grid that shows rows but takes no typing; each tuple gives the field name, the heading
// and the column width, in display order. The grid belongs to its parent widget, and the caller
// still has to place it in a layout.
TDBGrid *grade(QWidget *pai, const char *nome, TDataSource *fonte, std::initializer_list<std::tuple<const char *, const char *, int>> colunas)
{
    auto *g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    // Headings carry accents and must be read as UTF-8: the "ú" of "Número" is two bytes in the
    // source and would show as two wrong characters if read as Latin-1. Field names are plain
    // ASCII, so Latin-1 is enough for them.
    for (const auto &[campo, titulo, largura] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    return g;
}

// Creates and names the button but gives it neither a position nor a click handler. The page code
// sets both, and a button added without its OnClick line would do nothing.
TSpeedButton *botao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new TSpeedButton(pai, legenda);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The action is taken by value and moved into the item, so each caller can hand over a temporary
// lambda. The shortcut is plain text such as "Ctrl+Del".
void item(TPopupMenu *menu, const QString &legenda, const QString &atalho, TNotifyEventM acao)
{
    menu->Add(legenda, atalho)->OnClick = std::move(acao);
}

// Called from AfterOpen handlers. FindField returns null for a name that the query lacks, so that
// name is skipped and the others still get their mask. With ",0.00" the value 1234.5 shows grouped
// and with two decimals, as 1,234.50 in the separators in force.
void formata(TDataSet *ds, std::initializer_list<const char *> campos, const QString &formato)
{
    for (const char *c : campos)
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = formato;
}

// The notes the title pays: directly, through due-date rows, or as a livestock settlement's payment.
const QString kNotas = QStringLiteral(
    "SELECT /*PRG #4044*/ N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
    "       C.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || C.DESCRICAO DESC_CATEGORIA, N.VALOR_TOTAL, N.VALOR_TOTAL VALOR_PAGO,\n"
    "       CASE WHEN T.ORIGEM = 'A' THEN T.VALOR ELSE 0 END ADIANTAMENTO, CAST(NULL AS VARCHAR2(250)) ORDEM_COMPRA\n"
    "  FROM NOVRA_FIN.TITULO_PAGAR T JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    "UNION ALL\n"
    "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
    "       C.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || C.DESCRICAO, N.VALOR_TOTAL, V.VALOR_PAGO,\n"
    "       (SELECT NVL(SUM(V2.VALOR_PAGO), 0) FROM NOVRA_MAT.VENCIMENTOS_NOTA V2 JOIN NOVRA_FIN.TITULO_PAGAR T2\n"
    "            ON T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR\n"
    "         WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T2.ORIGEM = 'A'),\n"
    "       CAST(NULL AS VARCHAR2(250))\n"
    "  FROM NOVRA_MAT.VENCIMENTOS_NOTA V JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)\n"
    "UNION ALL\n"
    "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
    "       C.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || C.DESCRICAO, N.VALOR_TOTAL, N.VALOR_TOTAL, NVL(A.VALOR_ADIANTAMENTO, 0),\n"
    "       A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA, 'DD/MM/YYYY')\n"
    "  FROM NOVRA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN NOVRA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO\n"
    "  JOIN NOVRA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO\n"
    "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");

}  // namespace

// Builds the query, source and grid but opens nothing, because the note's key is not known yet.
// The caller sets pb_Sequencial_Nota_Entrada after construction, and FormShow reads it.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_Vencimentos = NovaQuery(this, QStringLiteral("Q_Vencimentos"), QString());
    // The inner select joins two routes to the note: titles that name it directly and have no
    // due-date row of their own, and titles reached through due-date rows. UNION, unlike UNION
    // ALL, drops equal rows, so a title with two due-date rows on this note is listed once. Open
    // and settled amounts are worked out by the package as of today, and an origin letter outside
    // the DECODE list shows blank.
    Q_Vencimentos->SQL.SetText(
        QStringLiteral("SELECT /* PRG #7927 */ DECODE(X.CODIGO_ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas',\n"
                       "              'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento', NULL) ORIGEM,\n"
                       "       X.SEQUENCIAL_TITULO_PAGAR, X.CODIGO_ESPECIE, X.DESCRICAO, X.NUMERO_TITULO, X.DATA_EMISSAO, X.DATA_VENCIMENTO, X.VALOR,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(X.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ABERTO,\n"
                       "       NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(X.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDADO\n"
                       "  FROM (SELECT T.ORIGEM CODIGO_ORIGEM, T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO,\n"
                       "               T.DATA_VENCIMENTO, T.VALOR\n"
                       "          FROM NOVRA_FIN.TITULO_PAGAR T LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                       "         WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                       "           AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       "        UNION\n"
                       "        SELECT T.ORIGEM, T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR\n"
                       "          FROM NOVRA_MAT.VENCIMENTOS_NOTA V JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
                       "          LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                       "         WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X\n"
                       " ORDER BY X.DATA_EMISSAO, X.DATA_VENCIMENTO"));
    // Must be set before FormShow opens the query, or the three amounts would appear without their
    // mask on that opening.
    Q_Vencimentos->AfterOpen = [](TDataSet *ds) { formata(ds, {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}, QStringLiteral(",0.00")); };
    DS_Vencimentos = new TDataSource(this);
    DS_Vencimentos->SetDataSet(Q_Vencimentos);
    auto *g = new QGridLayout(Panel_Client);
    GridVencimentos = grade(Panel_Client, "GridVencimentos", DS_Vencimentos,
                            {{"ORIGEM", "Origem", 120}, {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60}, {"CODIGO_ESPECIE", "Espécie", 60},
                             {"NUMERO_TITULO", "Número Título", 100}, {"DATA_EMISSAO", "Emissão", 80}, {"DATA_VENCIMENTO", "Vencimento", 80},
                             {"VALOR", "Valor", 90}, {"VALOR_ABERTO", "Aberto", 90}, {"VALOR_LIQUIDADO", "Liquidado", 90}});
    g->addWidget(GridVencimentos, 0, 0);
}

// Runs after the caller has set the note's key and called ShowModal. The query is closed before
// the parameter changes and then reopened, so a second show of the same form would read the new
// note and not keep the earlier rows.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_Vencimentos->Close();
    // The SQL names this parameter twice, once in each half of the UNION; the one assignment by
    // name is meant for both.
    Q_Vencimentos->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsInteger(pb_Sequencial_Nota_Entrada);
    Q_Vencimentos->Open();
}

// Builds the pages once with their queries still closed; AbrePaginasTitulo opens them afterwards.
// The tab sheets TabSheet5, TabSheet6, TabSheet7 and tabAnexos, and PageControl1, must exist
// before this runs, since layouts and widgets are attached to them here. Handlers may mention
// buttons that are created further down, because none of them fires until a query opens or the
// user acts.
void TF_Titulo_Pagar_Detalhe::MontaPaginasTitulo()
{
    // "Ocorrências"
    Q_Ocorrencia = NovaQuery(this, QStringLiteral("Q_Ocorrencia"),
                             QStringLiteral("SELECT /*PRG #4044*/ H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,\n"
                                            "       H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,\n"
                                            "       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,\n"
                                            "       L.ID_OCORRENCIA_LOGISTICA\n"
                                            "  FROM NOVRA_FIN.HISTORICO_OCORRENCIA H\n"
                                            "  LEFT JOIN NOVRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                                            "  LEFT JOIN NOVRA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
                                            " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                            " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR"));
    // The select joins three tables, so the writes are spelled out here and touch
    // HISTORICO_OCORRENCIA alone. The description, CAMPO_MODIFICACAO and the logistics key are
    // there for reading and are never sent back.
    auto *updOcorrencia = new TUpdateSQL(this);
    // SEQUENCIAL_NOTA_ENTRADA and ORIGEM are selected but not inserted, so a row created on this
    // page leaves those two columns to the database.
    updOcorrencia->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #4044*/ INTO NOVRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA,\n"
                       "  USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\n"
                       "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)"));
    // DATA_CRIACAO is left out of the update on purpose of order: the list sorts by it, and an
    // edited occurrence keeps its place. The OLD_ prefix asks for the key as it was read, so the
    // row is found by its stored value.
    updOcorrencia->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #4044*/ NOVRA_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\n"
                       "  SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO\n"
                       " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    updOcorrencia->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #4044*/ FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA"));
    // With cached updates a post or a delete changes just the rows in memory; the three statements
    // above run when the updates are applied. The update object is what makes the joined query
    // writable.
    Q_Ocorrencia->SetCachedUpdates(true);
    Q_Ocorrencia->SetUpdateObject(updOcorrencia);
    // Fills what the user does not type, as soon as the row is inserted. The clock is read once
    // for both dates, so they cannot fall on two sides of midnight: a reading of 14:35 gives DATA
    // that day at 00:00 and DATA_CRIACAO the same day at 14:35.
    Q_Ocorrencia->AfterInsert = [this](TDataSet *ds) {
        const QDateTime agora = DataHoraServidor();
        // The key is drawn at insertion, not at saving, so a cancelled row leaves a gap in the
        // sequence. Passing it as a floating-point number is exact up to 2^53.
        ds->FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))->SetAsFloat(ProximoSequencial(QStringLiteral("novra_fin.sq_historico_ocorrencia")));
        // The row is tied to the title by copying its key, so MainTable has to stand on the right
        // title, with its key filled, before a row is inserted.
        ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
        ds->FieldByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        ds->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(agora.date(), QTime(0, 0)));
        ds->FieldByName(QStringLiteral("DATA_CRIACAO"))->SetAsDateTime(agora);
    };
    DS_Ocorrencia = new TDataSource(this);
    DS_Ocorrencia->SetDataSet(Q_Ocorrencia);
    {
        auto *g = new QGridLayout(TabSheet5);
        b_add_ocorrencia = botao(TabSheet5, "b_add_ocorrencia", QStringLiteral("Adiciona"));
        b_del_ocorrencia = botao(TabSheet5, "b_del_ocorrencia", QStringLiteral("Exclui"));
        g->addWidget(b_add_ocorrencia, 0, 0);
        g->addWidget(b_del_ocorrencia, 0, 1);
        // Column order matters here: the click handler below passes on just the column's index,
        // counted from zero, which puts OBSERVACAO_MOSTRAR at 6. That column holds the first 250
        // characters; the full text stays in OBSERVACAO.
        GridOcorrencia = grade(TabSheet5, "GridOcorrencia", DS_Ocorrencia,
                               {{"ID_HISTORICO_OCORRENCIA", "Id", 50}, {"DATA", "Data", 70}, {"USUARIO", "Usuário", 90}, {"ID_OCORRENCIA_PAGAR", "Ocorrência", 60},
                                {"DESCRICAO_OCORRENCIA", "Descrição", 200}, {"COMPLEMENTO", "Complemento", 120}, {"OBSERVACAO_MOSTRAR", "Observação", 250}});
        g->addWidget(GridOcorrencia, 1, 0, 1, 3);
        auto *menu = new TPopupMenu(this);
        menu->AttachTo(GridOcorrencia);
        // Menu items and buttons call the same two methods, so a rule placed inside the method
        // holds for both ways in, while a disabled button alone would not stop the menu.
        item(menu, QStringLiteral("Adiciona"), QStringLiteral("Ins"), [this](QObject *) { b_add_ocorrenciaClick(); });
        item(menu, QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"), [this](QObject *) { b_del_ocorrenciaClick(); });
        b_add_ocorrencia->OnClick = [this](QObject *) { b_add_ocorrenciaClick(); };
        b_del_ocorrencia->OnClick = [this](QObject *) { b_del_ocorrenciaClick(); };
        // This uses the view's own clicked signal because the handler needs to know which column
        // was hit.
        connect(GridOcorrencia, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { MostraObservacaoOcorrencia(i.column()); });
    }

    // "Anexos"
    Q_Anexos = NovaQuery(this, QStringLiteral("Q_Anexos"),
                         QStringLiteral("SELECT /*PRG #4044*/ ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO\n"
                                        "  FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                        " ORDER BY ID_TITULO_PAGAR_ANEXOS"));
    // An attachment row has its key, the title's key, a description and a file name. The file's
    // content is not among these columns; a click on the name passes the row's key to
    // AbreAnexoGravado.
    auto *updAnexos = new TUpdateSQL(this);
    updAnexos->InsertSQL.SetText(QStringLiteral("INSERT /*PRG #4044*/ INTO NOVRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)\n"
                                                "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)"));
    // Here the key itself is among the updated columns, so the WHERE clause has to use the OLD_
    // value; with the current one, a changed key would match no row.
    updAnexos->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #4044*/ NOVRA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,\n"
                                                "  SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
                                                " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    updAnexos->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG #4044*/ FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    Q_Anexos->SetCachedUpdates(true);
    Q_Anexos->SetUpdateObject(updAnexos);
    // As for occurrences, the key comes from the sequence at insertion and the title's key from
    // MainTable, so the row is already complete enough to be linked when the user types the
    // description.
    Q_Anexos->AfterInsert = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    };
    // Changing and deleting need a row, so both buttons follow the result of each opening. An
    // insertion or deletion does not pass through here; the query has to be reopened for the
    // buttons to follow.
    Q_Anexos->AfterOpen = [this](TDataSet *ds) {
        b_modifica_anexo->setEnabled(!ds->IsEmpty());
        b_exclui_anexo->setEnabled(!ds->IsEmpty());
    };
    DS_Anexos = new TDataSource(this);
    DS_Anexos->SetDataSet(Q_Anexos);
    {
        auto *g = new QGridLayout(tabAnexos);
        b_adiciona_anexo = botao(tabAnexos, "b_adiciona_anexo", QStringLiteral("&Adiciona"));
        b_modifica_anexo = botao(tabAnexos, "b_modifica_anexo", QStringLiteral("&Modifica"));
        b_exclui_anexo = botao(tabAnexos, "b_exclui_anexo", QStringLiteral("E&xclui"));
        g->addWidget(b_adiciona_anexo, 0, 0);
        g->addWidget(b_modifica_anexo, 0, 1);
        g->addWidget(b_exclui_anexo, 0, 2);
        GridAnexos = grade(tabAnexos, "GridAnexos", DS_Anexos, {{"DESCRICAO", "Descrição", 300}, {"NOME_ARQUIVO", "Arquivo", 200}});
        g->addWidget(GridAnexos, 1, 0, 1, 4);
        auto *menu = new TPopupMenu(this);
        menu->AttachTo(GridAnexos);
        item(menu, QStringLiteral("&Adiciona"), QStringLiteral("Ins"), [this](QObject *) { b_adiciona_anexoClick(); });
        item(menu, QStringLiteral("&Modifica"), QStringLiteral("Alt+Enter"), [this](QObject *) { b_modifica_anexoClick(); });
        item(menu, QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"), [this](QObject *) { b_exclui_anexoClick(); });
        b_adiciona_anexo->OnClick = [this](QObject *) { b_adiciona_anexoClick(); };
        b_modifica_anexo->OnClick = [this](QObject *) { b_modifica_anexoClick(); };
        b_exclui_anexo->OnClick = [this](QObject *) { b_exclui_anexoClick(); };
        GridAnexos->OnDblClick = [this](QObject *) { b_modifica_anexoClick(); };
        // Opening the file hangs on a single click, and modifying the row on a double click, set
        // just above.
        connect(GridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
            // Column 1 is NOME_ARQUIVO, the second in the grid's list; moving the columns means
            // changing this number. The Active and IsEmpty tests come before the key is read, so a
            // click with no row under it does nothing.
            if (i.column() == 1 && Q_Anexos->Active() && !Q_Anexos->IsEmpty())
                AbreAnexoGravado(QStringLiteral("T"), Q_Anexos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->Value());
        });
    }

    // "Nota Entrada"
    Q_NotaEntrada = NovaQuery(this, QStringLiteral("Q_NotaEntrada"), kNotas);
    // Runs on every opening: the masks go on the three amounts and the attachments button is
    // enabled if the title has at least one note.
    Q_NotaEntrada->AfterOpen = [this](TDataSet *ds) {
        formata(ds, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, QStringLiteral(",0.00"));
        b_anexos_nota->setEnabled(!ds->IsEmpty());
    };
    // Keeps the button right when the current row moves after the opening. Active is tested first,
    // so IsEmpty is not asked of a closed query.
    Q_NotaEntrada->AfterScroll = [this](TDataSet *ds) { b_anexos_nota->setEnabled(ds->Active() && !ds->IsEmpty()); };
    DS_NotaEntrada = new TDataSource(this);
    DS_NotaEntrada->SetDataSet(Q_NotaEntrada);
    // Looks at the title from the other side: it takes the title as an advance and lists the
    // titles that were paid with it, each with its own supplier, settlement date and the amount
    // used. For a title that was never used as an advance the list is empty.
    Q_TipoBaixa = NovaQuery(this, QStringLiteral("Q_TipoBaixa"),
                            QStringLiteral("SELECT /*PRG #4044*/ P.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_BAIXA, P.VALOR_PAGO\n"
                                           "  FROM NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P\n"
                                           "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
                                           "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                                           " WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"));
    Q_TipoBaixa->AfterOpen = [](TDataSet *ds) { formata(ds, {"VALOR_PAGO"}, QStringLiteral(",0.00")); };
    // No member is needed for this source: the form owns it and the grid below keeps the link to
    // it.
    auto *dsTipoBaixa = new TDataSource(this);
    dsTipoBaixa->SetDataSet(Q_TipoBaixa);
    {
        auto *g = new QGridLayout(TabSheet6);
        b_vencimentos = botao(TabSheet6, "b_vencimentos", QStringLiteral("&Vencimentos"));
        b_anexos_nota = botao(TabSheet6, "b_anexos_nota", QStringLiteral(" &Anexos"));
        g->addWidget(b_vencimentos, 0, 0);
        g->addWidget(b_anexos_nota, 0, 1);
        GridNotaEntrada = grade(TabSheet6, "GridNotaEntrada", DS_NotaEntrada,
                                {{"NOTA_ENTRADA", "Nota Entrada", 80}, {"ESPECIE", "Espécie", 50}, {"SERIE", "Série", 40}, {"DATA_ENTRADA", "Data Entrada", 80},
                                 {"DATA_EMISSAO", "Data Emissão", 80}, {"DESC_CATEGORIA", "Categoria", 150}, {"VALOR_TOTAL", "Valor Total", 90},
                                 {"VALOR_PAGO", "Valor Pago", 90}, {"ADIANTAMENTO", "Valor Adiantamento", 100}, {"ORDEM_COMPRA", "Ordem Compra", 150}});
        g->addWidget(GridNotaEntrada, 1, 0, 1, 3);
        GridTipoBaixa = grade(TabSheet6, "GridTipoBaixa", dsTipoBaixa,
                              {{"SEQUENCIAL_TITULO_PAGAR", "Chave", 60}, {"NUMERO_TITULO", "Número", 90}, {"RAZAO_SOCIAL", "Fornecedor", 200},
                               {"DATA_BAIXA", "Data Baixa", 80}, {"VALOR_PAGO", "Valor Pago", 90}});
        g->addWidget(GridTipoBaixa, 2, 0, 1, 3);
        auto *menu = new TPopupMenu(this);
        menu->AttachTo(GridNotaEntrada);
        // The menu and its Alt+V shortcut do not go through the button, so the button's enabled
        // state is tested here by hand; b_vencimentosClick tests the row but not the button.
        item(menu, QStringLiteral("&Vencimentos"), QStringLiteral("Alt+V"), [this](QObject *) {
            if (b_vencimentos->isEnabled())
                b_vencimentosClick();
        });
        b_vencimentos->OnClick = [this](QObject *) { b_vencimentosClick(); };
        b_anexos_nota->OnClick = [this](QObject *) { b_anexos_notaClick(); };
        GridNotaEntrada->OnDblClick = [this](QObject *) { b_modifica_anexoClick(); };
        GridTipoBaixa->OnDblClick = [this](QObject *) { b_modifica_anexoClick(); };
    }

    // Cancellation histories.
    Q_CancelamentoPagFor = NovaQuery(this, QStringLiteral("Q_CancelamentoPagFor"),
                                     QStringLiteral("SELECT /*PRG #4044*/ P.ID_PAGAMENTO_ELETRONICO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, H.ID_TITULO_PAGAR_MODALIDADE,\n"
                                                    "       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', H.RETORNO) RETORNO,\n"
                                                    "       H.DATA_BAIXA, H.USUARIO, H.DATA\n"
                                                    "  FROM NOVRA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\n"
                                                    "  LEFT JOIN NOVRA_FIN.PAGAMENTO_ELETRONICO P ON P.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO\n"
                                                    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                                    " ORDER BY H.DATA DESC"));
    auto *dsPagFor = new TDataSource(this);
    dsPagFor->SetDataSet(Q_CancelamentoPagFor);
    {
        auto *g = new QGridLayout(TabSheet7);
        // A RETORNO code outside the four translated in the query shows as the raw code. The
        // payment is joined with LEFT JOIN, so a history row whose payment cannot be found still
        // appears, with its number and payment date blank.
        GridCancelamentoPagFor = grade(TabSheet7, "GridCancelamentoPagFor", dsPagFor,
                                       {{"ID_PAGAMENTO_ELETRONICO", "Chave", 60}, {"NUMERO_PAGAMENTO", "Número Pagamento", 90}, {"DATA_PAGAMENTO", "Data Pagamento", 80},
                                        {"ID_TITULO_PAGAR_MODALIDADE", "Modalidade", 70}, {"RETORNO", "Retorno", 80}, {"DATA_BAIXA", "Data Baixa", 80},
                                        {"USUARIO", "Usuário", 90}, {"DATA", "Data", 110}});
        g->addWidget(GridCancelamentoPagFor, 0, 0);
    }
    // This tab is created in code, unlike the other sheets used in this method, so it must come
    // before the grid that is placed on it. It stays visible even with no rows, while TabSheet7 is
    // hidden when its list is empty.
    tbHistoricoCancelamentoBaixa = new TTabSheet(PageControl1, QStringLiteral("Hist. Cancelamento Baixa"));
    tbHistoricoCancelamentoBaixa->setObjectName(QStringLiteral("tbHistoricoCancelamentoBaixa"));
    Q_CancelamentoBaixa = NovaQuery(this, QStringLiteral("Q_CancelamentoBaixa"),
                                    QStringLiteral("SELECT /*PRG #4044*/ DATA_CRIACAO, USUARIO, DATA, VALOR FROM NOVRA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA\n"
                                                   " WHERE TIPO = 'P' AND ID_DOCUMENTO = :SEQUENCIAL_TITULO_PAGAR ORDER BY DATA_CRIACAO DESC"));
    // The zero before the decimal point forces a digit there, so half a unit shows as 0.50 and a
    // null stays blank.
    Q_CancelamentoBaixa->AfterOpen = [](TDataSet *ds) { formata(ds, {"VALOR"}, QStringLiteral("##,###,##0.00")); };
    auto *dsBaixa = new TDataSource(this);
    dsBaixa->SetDataSet(Q_CancelamentoBaixa);
    {
        auto *g = new QGridLayout(tbHistoricoCancelamentoBaixa);
        // Two dates stand side by side: DATA_CRIACAO, headed "Cancelamento", sorts the list with
        // the newest first, and DATA, headed "Baixa", is the settlement that was undone.
        GridCancelamentoBaixa = grade(tbHistoricoCancelamentoBaixa, "GridCancelamentoBaixa", dsBaixa,
                                      {{"DATA_CRIACAO", "Cancelamento", 120}, {"USUARIO", "Usuário", 90}, {"DATA", "Baixa", 80}, {"VALOR", "Valor", 90}});
        g->addWidget(GridCancelamentoBaixa, 0, 0);
    }
    MontaHistorico();
}

// Runs on each show, after MontaPaginasTitulo and with MainTable on the title to display. It first
// links the two row dialogs to this editor's sources, then reopens every page for the current key.
void TF_Titulo_Pagar_Detalhe::AbrePaginasTitulo()
{
    // The dialogs are globals and may be null, which skips the link. One that already points at
    // this editor's source is left alone; one still tied to another source is linked again, so its
    // fields edit the rows listed here.
    if (F_Titulo_Pagar_Detalhe_Ocorrencia && F_Titulo_Pagar_Detalhe_Ocorrencia->edtOcorrencia->DataLink.DataSource() != DS_Ocorrencia)
        F_Titulo_Pagar_Detalhe_Ocorrencia->LigaDados(DS_Ocorrencia);
    if (F_Titulo_Pagar_Detalhe_Anexos && F_Titulo_Pagar_Detalhe_Anexos->edtArquivo->DataLink.DataSource() != DS_Anexos)
        F_Titulo_Pagar_Detalhe_Anexos->LigaDados(DS_Anexos);
    AbreOcorrencias();
    AbreAnexos();
    // Adding needs no existing row, so this button does not follow the rule that the attachment
    // query's AfterOpen applies to the other two.
    b_adiciona_anexo->setEnabled(true);
    AbreNotaEntrada();
    AbreCancelamentos();
    AbreResumo();
}

// Opens both lists of the note page for one key. The SQL of the notes has three branches under
// UNION ALL, which removes no duplicates; the NOT EXISTS tests keep them apart instead. A title
// found among settlement payments comes from the third branch alone, and a note with due-date rows
// is left out of the first.
void TF_Titulo_Pagar_Detalhe::AbreNotaEntrada()
{
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    Q_NotaEntrada->Close();
    Q_NotaEntrada->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave);
    Q_NotaEntrada->Open();
    Q_TipoBaixa->Close();
    // The same title key goes in under another name, because here it is matched against the
    // advance that did the paying and not against the title that was paid.
    Q_TipoBaixa->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    Q_TipoBaixa->Open();
}

// Both histories take the same parameter name, which lets one loop reopen them. A title whose key
// is still null matches nothing, since a comparison with NULL is never true in SQL, so both come
// back empty.
void TF_Titulo_Pagar_Detalhe::AbreCancelamentos()
{
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    for (TQuery *q : {Q_CancelamentoPagFor, Q_CancelamentoBaixa}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave);
        q->Open();
    }
    // Has to follow the loop, because it needs the fresh result. The tab is shown or hidden on
    // each call, so moving from a title with cancellations to one without them hides it again.
    TabSheet7->SetTabVisible(!Q_CancelamentoPagFor->IsEmpty());
}

// Shows the titles tied to the selected note. The form is created, given its key, shown and
// deleted within this call, so nothing is kept between two uses.
void TF_Titulo_Pagar_Detalhe::b_vencimentosClick()
{
    // The order of the tests matters: the field is read just when the query is open and has a row.
    // A key below 1 ends the method, which also covers a null key, read as 0.
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty() || Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger() < 1)
        return;
    F_Titulo_Pagar_Vencimentos_Notas_Entrada = new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(this);
    // Must come before ShowModal, because FormShow reads this member to bind the query.
    F_Titulo_Pagar_Vencimentos_Notas_Entrada->pb_Sequencial_Nota_Entrada = Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger();
    F_Titulo_Pagar_Vencimentos_Notas_Entrada->ShowModal();
    delete F_Titulo_Pagar_Vencimentos_Notas_Entrada;
    F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;
}

// Opens the attachments of the selected note in a dialog of its own, apart from the title's
// attachments on their page.
void TF_Titulo_Pagar_Detalhe::b_anexos_notaClick()
{
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    auto *dialogo = new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(this);
    // Abre both loads the note's attachments and tells whether the dialog is worth showing; on
    // false the user gets a message and no empty window. Either way the dialog is deleted below.
    if (dialogo->Abre(Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value()))
        dialogo->ShowModal();
    else
        MessageBox(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    delete dialogo;
}
