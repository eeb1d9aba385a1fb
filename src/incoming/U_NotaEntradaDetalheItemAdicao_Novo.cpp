/*
 * Edits one addition of an import item: its number, the manufacturer and a discount. The
 * manufacturer is entered as a supplier code, typed or picked from a search list, and both ways
 * end in the same exit handler, which looks the code up and fills in the name and the
 * manufacturer's own code. The controls show the source given to LigaAdicao while the handlers
 * write to MainTable, so the two must stand on the same dataset for the user to see the result.
 */
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/FormBuilder.h"

TF_NotaEntradaDetalheItemAdicao_Novo *F_NotaEntradaDetalheItemAdicao_Novo = nullptr;

namespace {

// The active suppliers, which alone may be an import's exporter or a good's manufacturer.
const char *const kFornecedoresAtivos =
    "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\"\n"
    "  FROM NOVRA_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A' ORDER BY F.RAZAO_SOCIAL";

}  // namespace

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItemAdicao_Novo"));
    SetCaption(QStringLiteral("Adição"));
    TFormBuilder f(Panel_Client);
    DBEditNumeroAdicao = f.Campo(QStringLiteral("Número Adição"), "DBEditNumeroAdicao", "NUMERO_ADICAO", 50);
    DBEditNumeroAdicao->setMaxLength(3);
    f.Linha();
    DBEditCodigoFabricante = f.Campo(QStringLiteral("Código Fabricante"), "DBEditCodigoFabricante", "CODIGO_FORNECEDOR", 70);
    B_CodFabricante = f.Lupa("B_CodFabricante");
    DBTextFabricante = f.Texto("DBTextFabricante", "RAZAO_SOCIAL_FABRICANTE", 3);
    f.Linha();
    DBEditDesconto = f.Campo(QStringLiteral("Desconto"), "DBEditDesconto", "DESCONTO", 80);
    FirstTabField = DBEditNumeroAdicao;
    B_CodFabricante->OnClick = [this](QObject *s) { B_CodFabricanteClick(s); };
    DBEditCodigoFabricante->OnExit = [this](QObject *s) { DBEditCodigoFabricanteExit(s); };
    DBEditCodigoFabricante->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEditCodigoFabricanteKeyDown(s, k, m); };
}

TF_NotaEntradaDetalheItemAdicao_Novo::~TF_NotaEntradaDetalheItemAdicao_Novo()
{
    // Another instance may be the current one, in which case the global is left alone.
    if (F_NotaEntradaDetalheItemAdicao_Novo == this)
        F_NotaEntradaDetalheItemAdicao_Novo = nullptr;
}

void TF_NotaEntradaDetalheItemAdicao_Novo::LigaAdicao(TDataSource *adicoes)
{
    for (TDBEdit *e : {DBEditNumeroAdicao, DBEditCodigoFabricante, DBEditDesconto})
        e->SetDataSource(adicoes);
    DBTextFabricante->SetDataSource(adicoes);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEditCodigoFabricanteKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // F3 in the code field works as the search button. Zeroing the key marks it as handled, and a
    // disabled button turns the shortcut off too.
    if (key == VK_F3 && B_CodFabricante->isEnabled()) {
        key = 0;
        B_CodFabricante->Click();
    }
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(QObject *)
{
    FocaControle(DBEditCodigoFabricante);
    const QVariant v = F_PesquisaGlobal2->Open(QString::fromUtf8(kFornecedoresAtivos), 1, 1, 1, pgWordSearch);
    // A null result means that nothing was picked, and the addition stays as it was.
    if (v.isNull() || !MainTable)
        return;
    // The dataset must be in edit or insert state before a field is written; an insert under way
    // is kept.
    if (MainTable->State() != TDataSetState::dsEdit && MainTable->State() != TDataSetState::dsInsert)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(v);
    // Called directly because a value set by code does not pass through the field's exit. It runs
    // after the code is stored, since it reads the code from the dataset.
    DBEditCodigoFabricanteExit(B_CodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEditCodigoFabricanteExit(QObject *)
{
    // Leaving the field while only browsing changes nothing and runs no query.
    if (!MainTable || (MainTable->State() != TDataSetState::dsEdit && MainTable->State() != TDataSetState::dsInsert))
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ F.RAZAO_SOCIAL, F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F\n"
                                         " WHERE F.SITUACAO = 'A' AND F.CODIGO_FORNECEDOR = :CODIGO"));
    TField *codigo = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
    // A blank code is sent as null. In SQL a comparison with null matches no row, so the query
    // comes back empty and both derived fields are cleared below.
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo->AsString().trimmed().isEmpty() ? QVariant() : codigo->Value());
    q->Open();
    // A code with no active supplier clears the name and the manufacturer's code, so neither is
    // left over from the former one. Fields 0 and 1 follow the SELECT's order: RAZAO_SOCIAL, then
    // ID_ENTIDADE.
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"))->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    MainTable->FieldByName(QStringLiteral("CODIGO_FABRICANTE"))->SetValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}
