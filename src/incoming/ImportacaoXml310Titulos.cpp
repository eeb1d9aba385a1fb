// The NF-e 3.10 / CT-e 2.00 import form's payables: a CT-e's titles rebuilt at each category
// confirmation (the document's bill, or the carrier's freight rules, which lock them), the titles
// a CT-e's clerk adds or deletes by hand, and the supplier of a title by its search.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

using nota_entrada::campo;

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ligaTitulos()
{
    OnGeraTitulosAutomaticos = [this] { geraTitulosAutomaticos(); };
    sbInserirTitulo->OnClick = [this](QObject *s) { sbInserirTituloClick(s); };
    sbExcluirTitulo->OnClick = [this](QObject *s) { sbExcluirTituloClick(s); };
    auto *menu = new TPopupMenu(this);
    Adiciona1 = menu->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Adiciona1->OnClick = [this](QObject *s) { sbInserirTituloClick(s); };
    Exclui1 = menu->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    Exclui1->OnClick = [this](QObject *s) { sbExcluirTituloClick(s); };
    menu->AttachTo(cxGrid2);
    // F3 in the supplier column opens its search.
    cxGrid2->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && cxGrid2->SelectedIndex() == 0) {
            key = 0;
            cxGrid2DBTableView1FornedeorPropertiesButtonClick(s);
        }
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::geraTitulosAutomaticos()
{
    if (vTipoDocumento != QLatin1String("CTe"))
        return;
    TQuery *q = Q_VerificaTransportadora;
    q->Close();
    q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(codFornec);
    q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(SeqCategoriaEntrada().toDouble());
    q->Open();
    q->First();
    const QString transportadora = q->IsEmpty() ? QString() : campo(q, "RAZAO_SOCIAL")->AsString();
    // Every title goes, those added or changed by hand too; counted from 0.
    importacao_xml::Reabre(RxMTitulos);
    int seq = 0;
    carregaParcelasCTe(transportadora, seq, true);
    // The carrier's rules lock the titles until the next generation.
    m_titulosEditaveis = sbInserirTitulo->isEnabled();
    Adiciona1->setEnabled(m_titulosEditaveis);
    Exclui1->setEnabled(m_titulosEditaveis);
    cxGrid2->SetReadOnly(!m_titulosEditaveis);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::sbInserirTituloClick(QObject *)
{
    if (vTipoDocumento != QLatin1String("CTe") || !m_titulosEditaveis)
        return;
    importacao_xml::TituloPorMao(RxMTitulos, DataEmissao, codFornec, L_Remetente->Caption(), cxGrid2);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::sbExcluirTituloClick(QObject *)
{
    if (vTipoDocumento != QLatin1String("CTe") || !m_titulosEditaveis)
        return;
    if (RxMTitulos->Active() && !RxMTitulos->IsEmpty())
        RxMTitulos->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid2DBTableView1FornedeorPropertiesButtonClick(QObject *)
{
    TDataSet *t = RxMTitulos;
    if (!t->Active() || t->IsEmpty() || !m_titulosEditaveis)
        return;
    const QString codigo = pesquisaCodigo(6);
    if (codigo.trimmed().isEmpty())
        return;
    if (t->State() == TDataSetState::dsBrowse)
        t->Edit();
    campo(t, "Fornecedor")->SetAsFloat(codigo.trimmed().toDouble());
}

// A supplier code set in a title brings its name; one not in the register is refused.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMTitulosFornecedorChange(TField *sender)
{
    if (sender->IsNull() || sender->AsString().trimmed().isEmpty())
        return;
    QVariant razao;
    if (!importacao_xml::FornecedorExiste(sender->AsFloat(), razao)) {
        MessageBox(comNota(QStringLiteral(" - Fornecedor não existe!")), QStringLiteral("Títulos"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    campo(RxMTitulos, "RazaoSocial")->SetValue(razao);
}
