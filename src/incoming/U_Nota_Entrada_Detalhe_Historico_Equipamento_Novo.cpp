/*
 * Edits one history note in a dialog whose controls sit on the caller's dataset, so what is typed
 * goes straight into the row being inserted or changed. An asset is chosen by code, typed or
 * searched, and both ways end in DBEdit4Exit, which turns the code into the ID_BEM that is stored.
 * The search and the lookup in bemDaNota share one SQL condition, so they accept the same assets.
 * Liga must be called before the form is used, since the controls are built without a data source.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/LimiteMemo.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

// Set by the code that creates the editor and cleared by its destructor, so it can be tested for
// null before use.
TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo *F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// The assets an invoice's item distribution names (bind SEQUENCIAL_NOTA_ENTRADA).
const QString kBensDaNota = QStringLiteral(
    "  FROM NOVRA_FIS.BEM B\n"
    " WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
    "                WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.ID_BEM = B.ID_BEM)\n");

}  // namespace

// Looks an asset up within one invoice and leaves bem untouched when it returns false.
bool nota_entrada::bemDaNota(const QVariant &nota, const char *coluna, const QVariant &valor, BemDaNota &bem)
{
    // The column name is placed into the text because an identifier cannot be bound, so it must be
    // a fixed name from the code; the two values are bound. EXISTS yields an asset once even if
    // several distribution rows name it. If assets 12 and 40 shared a code, the order would give
    // 12.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO\n") + kBensDaNota
                          + QStringLiteral("   AND B.%1 = :VALOR\n ORDER BY B.ID_BEM").arg(QString::fromLatin1(coluna)));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
    q->ParamByName(QStringLiteral("VALOR"))->SetValue(valor);
    q->Open();
    if (q->IsEmpty())
        return false;
    bem = {q->Fields(0)->Value(), q->Fields(1)->Value(), q->Fields(2)->Value()};
    return true;
}

// Lays out the controls with their field names and attaches the handlers; the text is limited to
// 512 characters.
TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"));
    SetCaption(QStringLiteral("Detalhes Histórico do Equipamento"));
    TFormBuilder b(Panel_Client);
    DBEdit4 = b.Campo(QStringLiteral("Bem"), "DBEdit4", "CODIGO_BEM", 110);
    b_equipamento = b.Lupa("b_equipamento", QStringLiteral("Pesquisa Bem"));
    DBTextBem = b.Texto("DBTextBem", "DESCRICAO", 3);
    b.Linha();
    DBMemo1 = b.Memo(QStringLiteral("Observações"), "DBMemo1", "OBSERVACOES", 5);
    // Several lines, tabs typed into the text.
    DBMemo1->setTabChangesFocus(false);
    LimitaMemo(DBMemo1, 512);
    b_equipamento->OnClick = [this](QObject *s) { b_equipamentoClick(s); };
    DBEdit4->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) { DBEdit4KeyDown(key); };
    DBEdit4->OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    resize(600, 300);
}

// The global is cleared only if it still points to this form, so destroying an older instance
// leaves a newer one reachable.
TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::~TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo()
{
    if (F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo == this)
        F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::Liga(TDataSource *historico)
{
    DBEdit4->SetDataSource(historico);
    DBTextBem->SetDataSource(historico);
    DBMemo1->SetDataSource(historico);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = DBEdit4;
}

// Searches the invoice's assets by description and puts the chosen code into the row. Outside
// insert or edit nothing can be written, so no search opens.
void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_equipamentoClick(QObject *)
{
    FocaControle(DBEdit4);
    TDataSet *h = MainTable;
    if (!editando(h))
        return;
    const QVariant codigo = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ B.CODIGO_BEM \"Código\", B.DESCRICAO \"Descrição\", B.ID_BEM \"Código Identificador\"\n")
                                               + kBensDaNota + QStringLiteral("   AND B.DESCRICAO like :WordSearch\n ORDER BY B.DESCRICAO"),
                                           1, true, {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo(h, "SEQUENCIAL_NOTA_ENTRADA")->Value()}});
    if (codigo.isNull())
        return;
    campo(h, "CODIGO_BEM")->SetValue(codigo);
    // A value set by code does not leave the field, so the exit handler is called directly to fill
    // ID_BEM and the description.
    DBEdit4Exit(DBEdit4);
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4KeyDown(int &key)
{
    if (key == VK_F3 && b_equipamento->isEnabled()) {
        // Zeroing the key marks F3 as handled before the search opens.
        key = 0;
        b_equipamento->Click();
    }
}

// Resolves the typed code into the asset. Outside insert or edit it does nothing, so merely
// passing through the field changes no data.
void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit4Exit(QObject *)
{
    TDataSet *h = MainTable;
    if (!editando(h))
        return;
    TField *codigo = campo(h, "CODIGO_BEM");
    // Nothing typed: the asset is left out here and the row's save asks for one.
    if (codigo->AsString().trimmed().isEmpty()) {
        campo(h, "ID_BEM")->Clear();
        campo(h, "DESCRICAO")->Clear();
        return;
    }
    nota_entrada::BemDaNota bem;
    // A code the invoice does not name sends the focus back and stops here, before the assignments
    // below.
    if (!nota_entrada::bemDaNota(campo(h, "SEQUENCIAL_NOTA_ENTRADA")->Value(), "CODIGO_BEM", codigo->Value(), bem)) {
        MessageBox(QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        FocaControle(DBEdit4);
        Abort();
    }
    // Code, key and description are taken from the same record, so the three fields describe one
    // asset.
    codigo->SetValue(bem.codigo);
    campo(h, "ID_BEM")->SetValue(bem.id);
    campo(h, "DESCRICAO")->SetValue(bem.descricao);
}
