/*
 * Runs the conversion dialog, with the origin titles in the upper grid and the new titles in the
 * lower one, and the editor for a single new title. The dialog opens one UnidadeTrabalho when
 * shown and keeps in destinos the keys of the new titles saved so far; the lower grid, its total
 * and the final recording all work from that list. Adding or changing passes a TituloDestino to
 * the editor, which shows it, reads the fields back and stores it before returning. The OK button
 * accepts only equal totals, records the conversion and confirms the unit; closing with another
 * result undoes it.
 */
#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"

#include "finance/receipts/U_Recebimento_Titulo.h"

#include "db/DatabaseError.h"
#include "finance/receivables/EmpenhoReceita.h"
#include "framework/BarraFerramentas.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace recebimento;

namespace {

// Returns the widget with its own static type, so that it can be created, named and assigned in
// one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Reads an amount as the fields show it. Dots are dropped as thousands separators before
// conversion, so "1.234,56" becomes "1234,56". A dot is therefore not a decimal mark here: "12.50"
// reads as 1250. Empty or unreadable text gives 0.
double valorDe(const QString &texto)
{
    double v = 0;
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (!sys::strToFloat(t, v))
        v = 0;
    return v;
}

// The statement must name its bind :V and return a row for any value, since Fields(0) is read
// without testing for one. The callers ensure this with MAX, which yields a row holding NULL when
// no client matches.
QString nomeDe(const QString &sql, const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QString();
    auto q = consulta(sql, {{QStringLiteral("V"), v}});
    q->Open();
    return q->Fields(0)->AsString();
}

}  // namespace

// Builds the window and connects its events without running the grid queries; FormShow does that,
// once the unit of work is open.
TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget *owner, TF_Recebimento_Titulo *tela) : TFilter(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *v = new QVBoxLayout(Panel_Client);
    Label_Cliente = nomeado(new TLabel(Panel_Client), "Label_Cliente");
    v->addWidget(Label_Cliente);
    v->addWidget(new TLabel(Panel_Client, QStringLiteral("Origem")));
    Q_Origem = NovaQuery(this, QStringLiteral("Q_Origem"),
                         QStringLiteral("SELECT /*PRG# 8003*/ W.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, E.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
                                        "       T.DATA_VENCIMENTO, W.VALOR_BRUTO, W.DATA\n"
                                        "  FROM NOVRA_FIN.WORK_RECEBIMENTO W\n"
                                        "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER\n"
                                        "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                        " ORDER BY W.SEQUENCIAL_TITULO_RECEBER"));
    // The display format belongs to the field, which is looked up by name after each opening. A
    // result without that column is simply left unformatted.
    Q_Origem->AfterOpen = [](TDataSet *d) {
        if (TField *f = static_cast<TQuery *>(d)->FindField(QStringLiteral("VALOR_BRUTO")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Origem = new TDataSource(this);
    DS_Origem->SetDataSet(Q_Origem);
    DBGrid1 = nomeado(new TDBGrid(Panel_Client), "DBGrid1");
    DBGrid1->SetDataSource(DS_Origem);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid1->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Titulo"), 100);
    DBGrid1->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_BRUTO"), QStringLiteral("Valor"), 90);
    DBGrid1->setMinimumSize(520, 110);
    v->addWidget(DBGrid1, 1);
    auto *l1 = new QHBoxLayout();
    v->addLayout(l1);
    b_exclui_origem = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("E&xclui")), "b_exclui_origem");
    Label_Total = nomeado(new TLabel(Panel_Client), "Label_Total");
    l1->addWidget(b_exclui_origem);
    l1->addStretch(1);
    l1->addWidget(new TLabel(Panel_Client, QStringLiteral("Total")));
    l1->addWidget(Label_Total);
    v->addWidget(new TLabel(Panel_Client, QStringLiteral("Destino")));
    // Created without text because the statement depends on the keys in destinos; abreDestinos
    // writes it each time before opening.
    Q_Titulo_Destino = NovaQuery(this, QStringLiteral("Q_Titulo_Destino"), QString());
    Q_Titulo_Destino->AfterOpen = [](TDataSet *d) {
        if (TField *f = static_cast<TQuery *>(d)->FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Titulo_Destino = new TDataSource(this);
    DS_Titulo_Destino->SetDataSet(Q_Titulo_Destino);
    DBGrid2 = nomeado(new TDBGrid(Panel_Client), "DBGrid2");
    DBGrid2->SetDataSource(DS_Titulo_Destino);
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid2->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60);
    DBGrid2->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título"), 100);
    DBGrid2->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 90);
    DBGrid2->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid2->setMinimumSize(520, 110);
    v->addWidget(DBGrid2, 1);
    auto *l2 = new QHBoxLayout();
    v->addLayout(l2);
    b_adiciona = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Adiciona")), "b_adiciona");
    b_modifica = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Modifica")), "b_modifica");
    b_exclui = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Exclui")), "b_exclui");
    b_imprime = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Im&prime")), "b_imprime");
    lbTotalTitulo = nomeado(new TLabel(Panel_Client, QStringLiteral("0,00")), "lbTotalTitulo");
    for (QWidget *w : std::initializer_list<QWidget *>{b_adiciona, b_modifica, b_exclui, b_imprime})
        l2->addWidget(w);
    l2->addStretch(1);
    l2->addWidget(new TLabel(Panel_Client, QStringLiteral("Total Títulos")));
    l2->addWidget(lbTotalTitulo);

    auto *menu = new TPopupMenu(this);
    menu->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *) { b_adicionaClick(); };
    // Return is a shortcut of the whole menu, so it is limited to the lower grid; elsewhere in the
    // dialog it must not open the editor.
    menu->Add(QStringLiteral("&Modifica"), QStringLiteral("Return"))->OnClick = [this](QObject *) {
        if (DBGrid2->hasFocus())
            b_modificaClick();
    };
    // One shortcut serves both grids. With the focus on the upper grid it takes out the origin,
    // anywhere else it deletes the new title under the lower grid's cursor.
    menu->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) {
        if (DBGrid1->hasFocus())
            b_exclui_origemClick();
        else
            b_excluiClick();
    };
    b_exclui_origem->OnClick = [this](QObject *) { b_exclui_origemClick(); };
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    DBGrid2->OnDblClick = [this](QObject *) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject *) { b_excluiClick(); };
    b_imprime->OnClick = [this](QObject *) { b_imprimeClick(); };
    // One editor is built with the dialog and reused for each title, so its mostra has to reset
    // whatever state the previous title left behind.
    Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this);
}

// Defined here, where UnidadeTrabalho is a complete type, as the smart pointer that holds it needs
// for its deletion.
TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() = default;

// Null when the query is closed or has no rows; callers take that as nothing to act on.
QVariant TF_Recebimento_Titulo_Conversao::origemAtual() const
{
    if (!Q_Origem->Active() || Q_Origem->IsEmpty())
        return QVariant();
    return Q_Origem->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
}

// Reads each title again from the database instead of keeping amounts in memory, so the sum
// reflects what the editor last saved. This costs one query per new title.
double TF_Recebimento_Titulo_Conversao::totalDestinos() const
{
    double total = 0;
    for (const QVariant &d : destinos)
        total += leTituloDestino(d).valor;
    return total;
}

// Reopening puts the cursor back on the first origin. The label comes from a separate SUM over the
// work table, not from the rows of the grid.
void TF_Recebimento_Titulo_Conversao::abreOrigens()
{
    Q_Origem->Close();
    Q_Origem->Open();
    Label_Total->SetCaption(FormatFloat(QStringLiteral(",0.00"), totalOrigem()));
}

// Call it after any change to destinos or to a stored new title, since it refreshes both the grid
// and its total.
void TF_Recebimento_Titulo_Conversao::abreDestinos()
{
    // The keys go into the text of the statement and not into binds, so they are first turned into
    // integers; that way only digits can enter the IN list.
    QList<qint64> chaves;
    for (const QVariant &d : destinos)
        chaves << qint64(d.toDouble());
    Q_Titulo_Destino->Close();
    // SQL does not accept an empty IN list, so with no new titles yet the condition is written as
    // IN (-1), and the grid opens without rows.
    Q_Titulo_Destino->SQL.SetText(QStringLiteral("SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                                 "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                                 " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%1)\n ORDER BY T.SEQUENCIAL_TITULO_RECEBER")
                                      .arg(chaves.isEmpty() ? QStringLiteral("-1") : chavesNumericas(chaves)));
    Q_Titulo_Destino->Open();
    lbTotalTitulo->SetCaption(FormatFloat(QStringLiteral(",0.00"), totalDestinos()));
}

// The unit of work must exist before the user can save or remove anything, because it is what
// FormCloseQuery later undoes. An existing one is kept, so showing the form again does not start a
// second.
void TF_Recebimento_Titulo_Conversao::FormShow()
{
    TFilter::FormShow();
    if (!m_unidade)
        m_unidade = std::make_unique<UnidadeTrabalho>(DataModule_Library->Database1, QStringLiteral("CONVERSAO_RECEBIMENTO"));
    abreOrigens();
    abreDestinos();
    // The client is taken from the first origin row and stands for them all, as the conversion is
    // recorded for a single client. Without origins the label stays empty.
    const QVariant cliente = Q_Origem->IsEmpty() ? QVariant() : Q_Origem->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    Label_Cliente->SetCaption(cliente.isNull() ? QString()
                                               : TextoDoValor(cliente) + QStringLiteral(" - ")
                                                     + nomeDe(QStringLiteral("SELECT MAX(razao_social) FROM NOVRA_FIN.CLIENTE WHERE codigo_cliente = :V"), cliente));
}

// Does the undoing for Cancel and for closing the window alike. After a successful OK there is no
// unit left, and the condition also excludes mrOk. It does not refuse to close.
void TF_Recebimento_Titulo_Conversao::FormCloseQuery(bool &canClose)
{
    // Leaving any way but "&OK" leaves no new title behind.
    if (ModalResult() != mrOk && m_unidade) {
        m_unidade->desfaz();
        m_unidade.reset();
    }
    canClose = true;
}

// Takes the title out of the work table only; the title itself is not touched. The origins' total
// falls while the new titles keep their amounts, so these may have to be adjusted before OK
// accepts the totals.
void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick()
{
    const QVariant titulo = origemAtual();
    if (titulo.isNull())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    consulta(QStringLiteral("DELETE FROM NOVRA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), {{QStringLiteral("TITULO"), titulo}})
        ->ExecSQL();
    abreOrigens();
}

// The origin under the cursor is the model for the new title, so the chosen row decides its
// company, client and other copied codes. The proposed amount, though, comes from all origins:
// 500,00 in total with 200,00 already in new titles proposes 300,00.
void TF_Recebimento_Titulo_Conversao::b_adicionaClick()
{
    const QVariant origem = origemAtual();
    if (origem.isNull())
        return;
    valor_novo_titulo = valorNovoTitulo(totalOrigem(), totalDestinos());
    // The issue date is the date of the work row, or the date in the settlement screen's DataBase
    // field when the row has none.
    const QDate emissao = Q_Origem->FieldByName(QStringLiteral("DATA"))->IsNull() ? m_tela->DataBase->Date()
                                                                                  : Q_Origem->FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
    // The editor has already stored the title when it returns true, and only then does the key
    // enter the list. Leaving it unsaved adds nothing, and the key drawn for the title stays
    // unused.
    if (Detalhe->NovoRegistro(novoTituloDestino(origem, emissao, valor_novo_titulo)))
        destinos << Detalhe->Registro().chave;
    abreDestinos();
}

// The key does not change in the editor, so destinos stays as it is; only the grid and the total
// need reading again.
void TF_Recebimento_Titulo_Conversao::b_modificaClick()
{
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())
        return;
    Detalhe->AlteraRegistro(Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    abreDestinos();
}

// The row and the entry in destinos must go together: the lower grid, the total and the recorded
// items all follow the list, not the table.
void TF_Recebimento_Titulo_Conversao::b_excluiClick()
{
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QVariant chave = Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    excluiTituloDestino(chave);
    // Compared as numbers because one key came from the sequence and the other from a query field,
    // and the two variants need not hold the same type.
    destinos.removeIf([&](const QVariant &d) { return d.toDouble() == chave.toDouble(); });
    abreDestinos();
}

// Prints the title under the cursor only, passed as a list of one key. It reads the stored title,
// so it can be used before the conversion is recorded.
void TF_Recebimento_Titulo_Conversao::b_imprimeClick()
{
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())
        return;
    imprimeNotasPromissorias({qint64(Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat())});
}

// The steps depend on their order: check, record, confirm, release the unit, close. If recording
// or confirming throws, the unit is still held and the result is not mrOk, so the dialog can still
// be cancelled and undone.
void TF_Recebimento_Titulo_Conversao::B_OKClick(QObject *)
{
    if (destinos.isEmpty() && (!Q_Origem->Active() || Q_Origem->IsEmpty())) {
        MessageBox(QStringLiteral("Dados inválidos ! Processo Cancelado."), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    // The origins are read again so that the test uses the current work rows. This also returns
    // the cursor to the first one, which supplies the date and the client below.
    abreOrigens();
    // The sums are compared as text with two decimals, because doubles added in a different way
    // may differ in their last bits. 0.1 + 0.2 and 0.3 are unequal as doubles, but both show 0,30
    // and pass; a difference of one cent does not.
    if (FormatFloat(QStringLiteral(",##0.00"), totalOrigem()) != FormatFloat(QStringLiteral(",##0.00"), totalDestinos())) {
        MessageBox(mensagemTotaisConversao(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    {
        // The inner block ends the wait cursor before the dialog closes.
        TWaitCursor espera;
        const QDate data = Q_Origem->FieldByName(QStringLiteral("DATA"))->IsNull() ? m_tela->DataBase->Date()
                                                                                   : Q_Origem->FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
        gravaConversao(destinos, data, Q_Origem->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        m_unidade->confirma();
    }
    // Released after its confirmation and before the result is set, so that FormCloseQuery finds
    // nothing left to undo.
    m_unidade.reset();
    SetModalResult(mrOk);
}

// Only sets the result; what was saved in the meantime is undone by FormCloseQuery.
void TF_Recebimento_Titulo_Conversao::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

// ---------------------------------------------------------------------------------------------

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(TF_Recebimento_Titulo_Conversao *dialogo)
    : TForm(dialogo), m_dialogo(dialogo)
{
    // The lambdas below share linha and coluna by reference, so the order of the calls is the
    // layout: moving a call moves its field.
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    KeyPreview = true;
    QWidget *corpo = MontaDialogo(this, ToolBar1);
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    // Two blocks of fields side by side, so the editor fits a small screen: label, field, search
    // button and description in each.
    auto *g = new QGridLayout(corpo);
    // A block takes four columns: label, field, button and description. The first starts at column
    // 0 and the second at 4, which puts its fields in column 5 and its descriptions in column 7.
    int linha = 0, coluna = 0;
    // Remembers the label made last, so that the commitment's label can be picked up after codigo
    // has created it. FormShow changes its caption according to the configuration.
    TLabel *ultimoRotulo = nullptr;
    // Does not move to the next row; whoever places the field beside the label does that.
    auto rotulo = [&](const QString &t) {
        ultimoRotulo = new TLabel(corpo, t);
        g->addWidget(ultimoRotulo, linha, coluna);
        return ultimoRotulo;
    };
    auto edit = [&](const QString &r, const char *nome) {
        rotulo(r);
        auto *e = nomeado(new TEdit(corpo), nome);
        g->addWidget(e, linha++, coluna + 1);
        return e;
    };
    auto data = [&](const QString &r, const char *nome) {
        rotulo(r);
        auto *d = nomeado(new TDateTimePicker(corpo), nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        g->addWidget(d, linha++, coluna + 1);
        return d;
    };
    auto descricao = [&](const char *nome, int span = 1) {
        auto *l = nomeado(new TLabel(corpo), nome);
        g->addWidget(l, linha, coluna + 3, 1, span);
        return l;
    };
    // A code field with its search (F3 clicks it while it is enabled) and its description.
    auto codigo = [&](const QString &r, const char *nome, const char *botao, const char *rotuloDescricao, TEdit *&e, TSpeedButton *&b, TLabel *&l) {
        e = edit(r, nome);
        // edit has already moved on, so the row is stepped back to put the button and the
        // description beside the field, then forward again.
        --linha;
        b = nomeado(new TSpeedButton(corpo, QStringLiteral("...")), botao);
        g->addWidget(b, linha, coluna + 2);
        l = descricao(rotuloDescricao);
        ++linha;
        // The handler runs long after this lambda has returned, so it captures a copy of the
        // pointer and not the reference parameter b.
        TSpeedButton *pesquisa = b;
        e->OnKeyDown = [pesquisa](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && pesquisa->isEnabled()) {
                // Setting the key to 0 marks it as handled before the search window opens.
                key = 0;
                pesquisa->Click();
            }
        };
    };
    rotulo(QStringLiteral("Chave"));
    Label_Chave = nomeado(new TLabel(corpo), "Label_Chave");
    g->addWidget(Label_Chave, linha++, 1);
    DBEdit_Numero = edit(QStringLiteral("Número"), "DBEdit_Numero");
    rotulo(QStringLiteral("Cliente"));
    Label_Cliente = nomeado(new TLabel(corpo), "Label_Cliente");
    g->addWidget(Label_Cliente, linha++, 1, 1, 3);
    codigo(QStringLiteral("Empenho"), "DBEdit_Empenho", "b_empenho", "Label_Empenho", DBEdit_Empenho, b_empenho, Label_Empenho);
    Label_Empenho_Rotulo = nomeado(ultimoRotulo, "Label_Empenho_Rotulo");
    codigo(QStringLiteral("Banco"), "DBEdit_Banco", "b_banco", "Label_Banco", DBEdit_Banco, b_banco, Label_Banco);
    codigo(QStringLiteral("Empresa"), "DBEdit_Empresa", "b_empresa", "Label_Empresa", DBEdit_Empresa, b_empresa, Label_Empresa);
    codigo(QStringLiteral("Espécie"), "DBEdit_Especie", "B_Especie", "Label_Especie", DBEdit_Especie, B_Especie, Label_Especie);
    codigo(QStringLiteral("Agente"), "DBEdit_Agente", "b_representante", "Label_Agente", DBEdit_Agente, b_representante, Label_Agente);
    codigo(QStringLiteral("Espécie Cobrança"), "DBEdit_Especie_Cobranca", "b_especie_cobranca", "Label_Especie_Cobranca", DBEdit_Especie_Cobranca,
           b_especie_cobranca, Label_Especie_Cobranca);
    codigo(QStringLiteral("Local"), "DBEdit_Local", "b_local", "Label_Local", DBEdit_Local, b_local, Label_Local);
    DBEdit_Observacao = edit(QStringLiteral("Observação"), "DBEdit_Observacao");
    // Starts the second block at the top, to the right of the first.
    linha = 0;
    coluna = 4;
    DBEdit_Emissao = data(QStringLiteral("Emissão"), "DBEdit_Emissao");
    DBEdit_Vencimento_Original = data(QStringLiteral("Vencimento Original"), "DBEdit_Vencimento_Original");
    DBEdit_Vencimento = data(QStringLiteral("Vencimento"), "DBEdit_Vencimento");
    DBEdit_Valor = edit(QStringLiteral("Valor"), "DBEdit_Valor");
    DBEdit_Multa = edit(QStringLiteral("Multa"), "DBEdit_Multa");
    DBEdit_Mora = edit(QStringLiteral("Mora Diária"), "DBEdit_Mora");
    DBEdit_Desconto = edit(QStringLiteral("Desconto"), "DBEdit_Desconto");
    // Goes back to the discount's row, since the percentage and its limit date are shown on one
    // line.
    --linha;
    g->addWidget(new TLabel(corpo, QStringLiteral("%  até")), linha, coluna + 2);
    DBEdit_Data_Desconto = nomeado(new TDateTimePicker(corpo), "DBEdit_Data_Desconto");
    DBEdit_Data_Desconto->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(DBEdit_Data_Desconto, linha++, coluna + 3);
    codigo(QStringLiteral("Moeda"), "DBEdit_Moeda", "b_indice", "Label_Moeda", DBEdit_Moeda, b_indice, Label_Moeda);
    DBEdit_Despesas = edit(QStringLiteral("Despesas"), "DBEdit_Despesas");
    DBEdit_Numero_Banco = edit(QStringLiteral("Nº Título Banco"), "DBEdit_Numero_Banco");
    rotulo(QStringLiteral("Origem"));
    Label_Origem = nomeado(new TLabel(corpo), "Label_Origem");
    g->addWidget(Label_Origem, linha++, coluna + 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(7, 1);

    // The editor closes only when the title was stored; a refusal keeps it open with what was
    // typed.
    B_Grava->OnClick = [this](QObject *) {
        if (B_GravaClick())
            SetModalResult(mrOk);
    };
    B_Sair->OnClick = [this](QObject *) { SetModalResult(mrCancel); };
    DBEdit_Local->OnExit = [this](QObject *) { DBEdit_LocalExit(); };
    DBEdit_Empresa->OnExit = [this](QObject *) { DBEdit_EmpresaExit(); };
    DBEdit_Banco->OnExit = [this](QObject *) { DBEdit_BancoExit(); };
    DBEdit_Especie->OnExit = [this](QObject *) { DBEdit_EspecieExit(); };
    DBEdit_Agente->OnExit = [this](QObject *) { DBEdit_AgenteExit(); };
    DBEdit_Empenho->OnExit = [this](QObject *) { DBEdit_EmpenhoExit(); };
    DBEdit_Especie_Cobranca->OnExit = [this](QObject *) { DBEdit_Especie_CobrancaExit(); };
    DBEdit_Moeda->OnExit = [this](QObject *) { DBEdit_MoedaExit(); };
    DBEdit_Vencimento_Original->OnExit = [this](QObject *) { DBEdit_Vencimento_OriginalExit(); };
    DBEdit_Desconto->OnEnter = [this](QObject *) { DBEdit_DescontoEnter(); };
    DBEdit_Data_Desconto->OnEnter = [this](QObject *) { DBEdit_Data_DescontoEnter(); };
    b_local->OnClick = [this](QObject *) { b_localClick(); };
    b_empresa->OnClick = [this](QObject *) { b_empresaClick(); };
    b_banco->OnClick = [this](QObject *) { b_bancoClick(); };
    B_Especie->OnClick = [this](QObject *) { B_EspecieClick(); };
    b_representante->OnClick = [this](QObject *) { b_representanteClick(); };
    b_empenho->OnClick = [this](QObject *) { b_empenhoClick(); };
    b_especie_cobranca->OnClick = [this](QObject *) { b_especie_cobrancaClick(); };
    b_indice->OnClick = [this](QObject *) { b_indiceClick(); };
}

// Works on a copy of the title it receives. The answer comes from Tag, which B_GravaClick sets to
// 1 after writing, and it must be cleared before showing because the same editor served earlier
// titles. After true, Registro holds the stored title with its key.
bool TF_Recebimento_Titulo_Conversao_Detalhe::NovoRegistro(const TituloDestino &t)
{
    m_novo = true;
    m_titulo = t;
    Tag = 0;
    ShowModal();
    return Tag == 1;
}

// Loads the title afresh from the database, so changes typed and abandoned earlier do not
// reappear. With m_novo false the save becomes an update, and the due date is not tied to the
// original one.
bool TF_Recebimento_Titulo_Conversao_Detalhe::AlteraRegistro(const QVariant &chave)
{
    m_novo = false;
    m_titulo = leTituloDestino(chave);
    Tag = 0;
    ShowModal();
    return Tag == 1;
}

// The configuration is read at each showing, before mostra, and kept for b_empenhoClick, which
// narrows its search by it.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow()
{
    TForm::FormShow();
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label_Empenho_Rotulo->SetCaption(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    mostra();
    SetActiveControl(DBEdit_Local);
}

// Copies m_titulo into the fields and resets what a previous title changed. The amounts come last,
// because their format depends on the currency.
void TF_Recebimento_Titulo_Conversao_Detalhe::mostra()
{
    Label_Chave->SetCaption(TextoDoValor(m_titulo.chave));
    DBEdit_Numero->SetText(m_titulo.numero);
    Label_Cliente->SetCaption(nomeDe(QStringLiteral("SELECT MAX(razao_social) FROM NOVRA_FIN.CLIENTE WHERE codigo_cliente = :V"), m_titulo.cliente));
    DBEdit_Empenho->SetText(TextoDoValor(m_titulo.empenho));
    DBEdit_Banco->SetText(TextoDoValor(m_titulo.banco));
    DBEdit_Empresa->SetText(TextoDoValor(m_titulo.empresa));
    DBEdit_Especie->SetText(m_titulo.especie);
    DBEdit_Agente->SetText(TextoDoValor(m_titulo.representante));
    DBEdit_Especie_Cobranca->SetText(TextoDoValor(m_titulo.especieCobranca));
    DBEdit_Local->SetText(TextoDoValor(m_titulo.local));
    DBEdit_Moeda->SetText(TextoDoValor(m_titulo.indice));
    // Dates that are not set show the date of the settlement screen. For the issue and due dates
    // this is more than a display: le reads the fields back, so saving stores the date shown.
    const QDate hoje = m_dialogo->Tela()->DataBase->Date();
    DBEdit_Emissao->SetDate(m_titulo.emissao.isValid() ? m_titulo.emissao : hoje);
    DBEdit_Vencimento_Original->SetDate(m_titulo.vencimentoOriginal.isValid() ? m_titulo.vencimentoOriginal : hoje);
    DBEdit_Vencimento->SetDate(m_titulo.vencimento.isValid() ? m_titulo.vencimento : hoje);
    // Enabled again because leaving the original due date of a new title disables it, and the form
    // is reused.
    DBEdit_Vencimento->setEnabled(true);
    DBEdit_Data_Desconto->SetDate(m_titulo.dataDesconto.isValid() ? m_titulo.dataDesconto : hoje);
    // Whether this field is enabled tells if there is a discount date at all. A title without one
    // shows a date here too, but disabled, and le reads that as no date.
    DBEdit_Data_Desconto->setEnabled(m_titulo.dataDesconto.isValid());
    DBEdit_Numero_Banco->SetText(m_titulo.numeroBanco);
    DBEdit_Observacao->SetText(m_titulo.observacao);
    Label_Origem->SetCaption(QStringLiteral("D"));
    // Setting the text is followed by the exits, called by hand, to fill in the description beside
    // each code.
    DBEdit_LocalExit();
    DBEdit_EmpresaExit();
    DBEdit_BancoExit();
    DBEdit_EspecieExit();
    DBEdit_AgenteExit();
    DBEdit_EmpenhoExit();
    DBEdit_Especie_CobrancaExit();
    // DBEdit_MoedaExit must not be used here: it starts with le, which would read the amount
    // fields before they are filled and overwrite the amounts in m_titulo.
    mostraMoeda();  // the amounts in the currency's format
}

// The daily interest always has four decimals and the discount, a percentage, two; only the other
// amounts follow the currency's mask. What is shown is also what le reads back, so digits beyond
// the format are lost at the next reading.
void TF_Recebimento_Titulo_Conversao_Detalhe::mostraValores()
{
    DBEdit_Valor->SetText(FormatFloat(m_formatoValor, m_titulo.valor));
    DBEdit_Multa->SetText(FormatFloat(m_formatoValor, m_titulo.multa));
    DBEdit_Mora->SetText(FormatFloat(QStringLiteral(",0.0000"), m_titulo.mora));
    DBEdit_Desconto->SetText(FormatFloat(QStringLiteral(",0.00"), m_titulo.desconto));
    DBEdit_Despesas->SetText(FormatFloat(m_formatoValor, m_titulo.despesas));
}

// The key, the client, the company of origin and the rebate have no input field, so they keep the
// values the title was loaded with and are written back unchanged.
void TF_Recebimento_Titulo_Conversao_Detalhe::le()
{
    m_titulo.numero = DBEdit_Numero->Text().trimmed();
    m_titulo.empenho = numeroOuNulo(DBEdit_Empenho->Text());
    m_titulo.banco = numeroOuNulo(DBEdit_Banco->Text());
    m_titulo.empresa = numeroOuNulo(DBEdit_Empresa->Text());
    m_titulo.especie = DBEdit_Especie->Text().trimmed();
    m_titulo.representante = numeroOuNulo(DBEdit_Agente->Text());
    m_titulo.especieCobranca = numeroOuNulo(DBEdit_Especie_Cobranca->Text());
    m_titulo.local = numeroOuNulo(DBEdit_Local->Text());
    m_titulo.indice = numeroOuNulo(DBEdit_Moeda->Text());
    m_titulo.emissao = DBEdit_Emissao->Date();
    m_titulo.vencimentoOriginal = DBEdit_Vencimento_Original->Date();
    m_titulo.vencimento = DBEdit_Vencimento->Date();
    m_titulo.valor = valorDe(DBEdit_Valor->Text());
    m_titulo.multa = valorDe(DBEdit_Multa->Text());
    m_titulo.mora = valorDe(DBEdit_Mora->Text());
    m_titulo.desconto = valorDe(DBEdit_Desconto->Text());
    // The date counts only while its field is enabled; otherwise the invalid QDate ends up as NULL
    // in the database.
    m_titulo.dataDesconto = DBEdit_Data_Desconto->isEnabled() ? DBEdit_Data_Desconto->Date() : QDate();
    m_titulo.despesas = valorDe(DBEdit_Despesas->Text());
    m_titulo.numeroBanco = DBEdit_Numero_Banco->Text();
    m_titulo.observacao = DBEdit_Observacao->Text();
}

namespace {

// A code's description (BuscaValor), empty for an empty code.
QString descricao(const char *tabela, const char *coluna, const char *chave, const QVariant &valor)
{
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return QString();
    return BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave), QString(), valor).toString();
}

}  // namespace

// Like the other code exits except the currency's, it only refreshes the description. The typed
// code reaches m_titulo later, through le, and a code without a match is not refused here.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_LocalExit()
{
    Label_Local->SetCaption(descricao("NOVRA_FIS.Empresa", "Razao_Social", "Codigo_Empresa", numeroOuNulo(DBEdit_Local->Text())));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EmpresaExit()
{
    Label_Empresa->SetCaption(descricao("NOVRA_FIS.Empresa", "Razao_Social", "Codigo_Empresa", numeroOuNulo(DBEdit_Empresa->Text())));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_BancoExit()
{
    Label_Banco->SetCaption(descricao("NOVRA_FIN.BANCO", "Nome", "codigo_banco", numeroOuNulo(DBEdit_Banco->Text())));
}

// The species code is text, unlike the other codes, so it is looked up trimmed and without
// conversion to a number.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EspecieExit()
{
    Label_Especie->SetCaption(descricao("NOVRA_FIN.ESPECIE_TITULO", "Descricao", "Codigo_Especie", DBEdit_Especie->Text().trimmed()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_AgenteExit()
{
    Label_Agente->SetCaption(descricao("NOVRA_FIN.REPRESENTANTE", "razao_social", "codigo_representante", numeroOuNulo(DBEdit_Agente->Text())));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_EmpenhoExit()
{
    Label_Empenho->SetCaption(descricao("NOVRA_GER.EMPENHO", "descricao", "codigo_empenho", numeroOuNulo(DBEdit_Empenho->Text())));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_Especie_CobrancaExit()
{
    Label_Especie_Cobranca->SetCaption(
        descricao("NOVRA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", numeroOuNulo(DBEdit_Especie_Cobranca->Text())));
}

// le must come first for a second reason: it also puts the new currency code into m_titulo.indice,
// which mostraMoeda uses to find the mask.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_MoedaExit()
{
    // The amounts keep what was typed while they change format.
    le();
    mostraMoeda();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::mostraMoeda()
{
    Label_Moeda->SetCaption(descricao("NOVRA_FIN.indice", "Descricao", "codigo_indice", m_titulo.indice));
    const QString mascara = descricao("NOVRA_FIN.indice", "mascara", "codigo_indice", m_titulo.indice).trimmed();
    m_formatoValor = mascara.isEmpty() ? QStringLiteral(",0.00") : mascara;
    mostraValores();
}

// On a new title the due date follows the original one and is locked, and the focus jumps to the
// currency. The lock lasts until mostra runs again. On a stored title both dates stay independent.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_Vencimento_OriginalExit()
{
    if (!m_novo)
        return;
    DBEdit_Vencimento->SetDate(DBEdit_Vencimento_Original->Date());
    DBEdit_Vencimento->setEnabled(false);
    SetActiveControl(DBEdit_Moeda);
}

// Opens the limit date as soon as the discount is entered, before its value is known;
// DBEdit_Data_DescontoEnter closes it again if the discount turns out to be 0.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_DescontoEnter() { DBEdit_Data_Desconto->setEnabled(true); }

// Judges the text as typed, not m_titulo: "0,00" or an empty discount disables the date and sends
// the focus on to the expenses, while "2,50" lets the user enter it.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit_Data_DescontoEnter()
{
    // A date without a discount means nothing: it is cleared with the field.
    if (valorDe(DBEdit_Desconto->Text()) != 0)
        return;
    DBEdit_Data_Desconto->setEnabled(false);
    SetActiveControl(DBEdit_Despesas);
}

namespace {

// The companies the user may see, for "Local" and "Empresa".
const QString kEmpresasVisiveis = QStringLiteral("SELECT /*PRG# 8004*/ E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\" FROM NOVRA_FIS.EMPRESA E\n"
                                                 " WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch AND NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                                                 " ORDER BY E.RAZAO_SOCIAL");

// The pick written into the field, then the field's exit.
template <class Exit>
void escolhe(TEdit *edit, const QVariant &valor, Exit saida)
{
    // A search left without a choice keeps the code and the description that were there.
    if (valor.isNull() || !valor.isValid())
        return;
    edit->SetText(TextoDoValor(valor));
    // Run explicitly so that the description changes together with the code that was just written.
    saida();
}

}  // namespace

// In these searches the number given to PesquisaGlobal is the position of the "Código" column in
// the select list, and the flag is true when the text contains :WordSearch. Keep both in step with
// the statement when changing it.
void TF_Recebimento_Titulo_Conversao_Detalhe::b_localClick()
{
    escolhe(DBEdit_Local, PesquisaGlobal(kEmpresasVisiveis, 2, true), [this] { DBEdit_LocalExit(); });
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_empresaClick()
{
    escolhe(DBEdit_Empresa, PesquisaGlobal(kEmpresasVisiveis, 2, true), [this] { DBEdit_EmpresaExit(); });
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_bancoClick()
{
    escolhe(DBEdit_Banco,
            PesquisaGlobal(QStringLiteral("SELECT /*PRG# 8004*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO\n"
                                          " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"),
                           2, true),
            [this] { DBEdit_BancoExit(); });
}

// Lists all species without a word filter, hence the false flag.
void TF_Recebimento_Titulo_Conversao_Detalhe::B_EspecieClick()
{
    escolhe(DBEdit_Especie,
            PesquisaGlobal(QStringLiteral("SELECT /*PRG# 8004*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM NOVRA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO"),
                           2, false),
            [this] { DBEdit_EspecieExit(); });
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_representanteClick()
{
    escolhe(DBEdit_Agente,
            PesquisaGlobal(QStringLiteral("SELECT /*PRG# 8004*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM NOVRA_FIN.REPRESENTANTE\n"
                                          " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL"),
                           2, true),
            [this] { DBEdit_AgenteExit(); });
}

// Offers only commitments whose group is of type 'R' or 'I'. A code typed by hand does not pass
// through this list; it is checked by empenhoRecusado when saving.
void TF_Recebimento_Titulo_Conversao_Detalhe::b_empenhoClick()
{
    QString sql = QStringLiteral("SELECT /*PRG# 8004*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
                                 "  FROM NOVRA_GER.EMPENHO E JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                 " WHERE G.TIPO IN ('R', 'I') AND UPPER(E.DESCRICAO) LIKE :WordSearch\n");
    QVariantMap binds;
    // With the unified plan the list is also limited to the accounts valid for the company. The
    // bind is added together with the condition that names it. The company is read from its field,
    // because m_titulo receives a typed one only at the next le.
    if (plano_contas_unificado != 0) {
        sql += QStringLiteral("   AND ") + CondicaoContaContabil(QStringLiteral("E.CODIGO_EMPENHO"), QStringLiteral(":EMPRESA")) + QLatin1Char('\n');
        binds.insert(QStringLiteral("EMPRESA"), numeroOuNulo(DBEdit_Empresa->Text()));
    }
    // Added last, because the optional condition above still belongs to the WHERE clause.
    sql += QStringLiteral(" ORDER BY \"Código\"");
    escolhe(DBEdit_Empenho, PesquisaGlobal(sql, 2, true, binds), [this] { DBEdit_EmpenhoExit(); });
}

// Here the code is the first column, so the position passed is 1 and not 2 as in the other
// searches.
void TF_Recebimento_Titulo_Conversao_Detalhe::b_especie_cobrancaClick()
{
    escolhe(DBEdit_Especie_Cobranca,
            PesquisaGlobal(QStringLiteral("SELECT /*PRG# 8004*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIN.ESPECIE_COBRANCA\n"
                                          " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
                           1, true),
            [this] { DBEdit_Especie_CobrancaExit(); });
}

// Ends in DBEdit_MoedaExit, so choosing a currency also reformats the amounts already typed.
void TF_Recebimento_Titulo_Conversao_Detalhe::b_indiceClick()
{
    escolhe(DBEdit_Moeda,
            PesquisaGlobal(QStringLiteral("SELECT /*PRG# 8004*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM NOVRA_FIN.INDICE ORDER BY DESCRICAO"), 2,
                           false),
            [this] { DBEdit_MoedaExit(); });
}

// Returns true only when the title was written. A refused commitment puts the focus on its field
// and leaves m_novo and Tag unchanged, so the next attempt is still treated as the same new or
// stored title.
bool TF_Recebimento_Titulo_Conversao_Detalhe::B_GravaClick()
{
    // The focus leaves the field being edited before le reads the form, since an exit can change
    // other fields, as the original due date does with the due date.
    ClearFocus();
    le();
    const QString recusa = empenhoRecusado(m_titulo.empenho, m_titulo.empresa);
    if (!recusa.isEmpty()) {
        MessageBox(recusa, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        DBEdit_Empenho->setFocus();
        return false;
    }
    {
        TWaitCursor espera;
        gravaTituloDestino(m_titulo, m_novo);
    }
    // Changed only after the write succeeded: from here the row exists, and saving it again must
    // update it, not insert the same key twice. If the write throws, the title still counts as
    // new.
    m_novo = false;
    Tag = 1;
    return true;
}

// The settlement screen is both the owner of the dialog and the screen it takes its default date
// from. ShowModal returns when the dialog has closed, with its work confirmed or undone, so it can
// be deleted at once, together with the editor it owns.
void AbreDialogoConversao(TF_Recebimento_Titulo *tela)
{
    auto *dialogo = CreateForm<TF_Recebimento_Titulo_Conversao>(tela, tela);
    dialogo->ShowModal();
    delete dialogo;
}
