// The import form's cost distribution of the direct-application items ("Distribuição
// Financeira": rows by hand, the unattended caller's row and the freight row of the save), and the
// related documents of a CT-e: at the save, each transported document becomes a
// NOTA_ENTRADA_DOCUMENTOS row of the new invoice, pointing at the company's own note, at a
// producer's note on file, or keeping what the document informs.
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/DBGrids.h"

#include <QHBoxLayout>
#include <QMap>

using nota_entrada::campo;

namespace {

QString texto(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); }

// The row's columns by name; only the names written here reach the statement.
void insere(const QMap<QString, QVariant> &colunas)
{
    QStringList nomes, marcas;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        nomes << it.key();
        marcas << QLatin1Char(':') + it.key();
    }
    auto q = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                          + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// The distribution's amounts: to the cent, ties to even.
double centavosPar(double v) { return ArredondaCasas(v, 2); }

// A material code read as an integer, 0 when it is no number.
qint64 materialInteiro(const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Who added a distribution row: the save's own rows are dropped before it computes them again.
enum Origem { PorMao = 0, Desatendida = 1, Frete = 2 };

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaDistribuicao()
{
    for (TRxMemoryData *ds : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux})
        ds->AddField(QStringLiteral("OrigemRateio"), TFieldType::Integer);
    TDataSet *d = RxMDistribuicaoCusto;
    campo(d, "CodigoContaContabil")->OnChange = [this](TField *f) {
        if (f->IsNull())
            return;
        auto q = NovaConsulta(QStringLiteral("SELECT C.DESCRICAO FROM NOVRA_FIS.CONTA_CONTABIL C\n"
                                             " WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
                                             "       (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                                             " ORDER BY C.CODIGO_CONTA_CONTABIL"));
        q->ParamByName(QStringLiteral("CONTA"))->SetAsString(QString::number(qint64(f->AsFloat())));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q->Open();
        if (q->IsEmpty())
            throw Exception(QStringLiteral("Conta Contábil não existe!"));
        campo(f->DataSet(), "ContaContabil")->SetAsString(q->Fields(0)->AsString());
    };
    campo(d, "CodigoObjetoCusto")->OnChange = [](TField *f) {
        if (f->AsString().trimmed().isEmpty())
            return;
        // The codes are numbers: a text that is none names no cost object.
        bool numero = false;
        const qint64 codigo = f->AsString().trimmed().toLongLong(&numero);
        auto q = NovaConsulta(QStringLiteral("SELECT O.DESCRICAO FROM NOVRA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO"));
        q->ParamByName(QStringLiteral("OBJETO"))->SetAsFloat(double(codigo));
        if (numero)
            q->Open();
        if (!numero || q->IsEmpty())
            throw Exception(QStringLiteral("Objeto de Custo não existe!"));
        campo(f->DataSet(), "ObjetoCusto")->SetAsString(q->Fields(0)->AsString());
    };
    d->BeforePost = [](TDataSet *ds) {
        if (campo(ds, "Valor")->AsFloat() == 0 && campo(ds, "CodigoContaContabil")->AsFloat() > 0)
            throw Exception(QStringLiteral("É necessário informar o Valor! "));
    };
    d->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        TDataSet *itens = RxMemoryData;
        const QString atual = itens->Active() && !itens->IsEmpty() ? campo(itens, "ProdutoPara")->AsString() : QString();
        accept = materialInteiro(campo(ds, "ProdutoPara")->AsString()) == materialInteiro(atual);
    };
    RxMDistribuicaoCustoAux->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        accept = materialInteiro(campo(ds, "ProdutoPara")->AsString()) == qint64(CodigoProdutoAux);
    };

    auto *botoes = new QWidget(GBDistribuicao);
    auto *l = new QHBoxLayout(botoes);
    l->setContentsMargins(0, 0, 0, 0);
    BIncluirDistribuicao = new TSpeedButton(botoes, QStringLiteral("Inclui"));
    BIncluirDistribuicao->setObjectName(QStringLiteral("BIncluirDistribuicao"));
    BIncluirDistribuicao->setToolTip(QStringLiteral("Inclui Distribuição Financeira"));
    BExcluirDistribuicao = new TSpeedButton(botoes, QStringLiteral("Exclui"));
    BExcluirDistribuicao->setObjectName(QStringLiteral("BExcluirDistribuicao"));
    BExcluirDistribuicao->setToolTip(QStringLiteral("Exclui Distribuição Financeira"));
    l->addWidget(BIncluirDistribuicao);
    l->addWidget(BExcluirDistribuicao);
    l->addStretch();
    GBDistribuicao->layout()->addWidget(botoes);
    BIncluirDistribuicao->OnClick = [this](QObject *s) { BIncluirDistribuicaoClick(s); };
    BExcluirDistribuicao->OnClick = [this](QObject *s) { BExcluirDistribuicaoClick(s); };
    // F3 in the account or the cost-object column opens its search.
    cxGrid5->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3)
            return;
        const int coluna = cxGrid5->SelectedIndex();
        if (coluna != 0 && coluna != 2)
            return;
        key = 0;
        pesquisaDistribuicao(coluna == 0 ? 8 : 9);
    };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::pesquisaDistribuicao(int tipo)
{
    TDataSet *d = RxMDistribuicaoCusto;
    if (!d->Active() || d->IsEmpty())
        return;
    const QString codigo = RetornaPesquisa(tipo);
    if (codigo.trimmed().isEmpty())
        return;
    if (d->State() == TDataSetState::dsBrowse)
        d->Edit();
    if (tipo == 8)
        campo(d, "CodigoContaContabil")->SetAsFloat(codigo.toDouble());
    else
        campo(d, "CodigoObjetoCusto")->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BIncluirDistribuicaoClick(QObject *)
{
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty())
        return;
    TDataSet *d = RxMDistribuicaoCusto;
    d->Append();
    campo(d, "Valor")->SetAsFloat(0);
    campo(d, "id_item")->SetValue(campo(itens, "id_item")->Value());
    campo(d, "ProdutoPara")->SetAsString(campo(itens, "ProdutoPara")->AsString());
    campo(d, "CodigoAlmoxarifado")->SetValue(campo(itens, "CodigoAlmoxarifado")->Value());
    campo(d, "OrigemRateio")->SetAsInteger(PorMao);
    d->Post();
    cxGrid5->SetSelectedIndex(0);
    if (cxGrid5->isVisible())
        cxGrid5->setFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BExcluirDistribuicaoClick(QObject *)
{
    TDataSet *d = RxMDistribuicaoCusto;
    if (d->Active() && !d->IsEmpty())
        d->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rateioDoPrimeiroItem(int origem, const QVariant &conta, const QString &descricaoConta, const QVariant &objeto,
                                                                    const QString &descricaoObjeto, double valor)
{
    TDataSet *d = RxMDistribuicaoCusto;
    // The rows this computation added at an earlier attempt of the save go first.
    const bool filtrado = d->Filtered();
    d->SetFiltered(false);
    for (d->First(); !d->Eof();) {
        if (campo(d, "OrigemRateio")->AsInteger() == origem)
            d->Delete();
        else
            d->Next();
    }
    TDataSet *itens = RxMemoryData;
    itens->First();
    d->Append();
    campo(d, "OrigemRateio")->SetAsInteger(origem);
    campo(d, "id_item")->SetValue(campo(itens, "id_item")->Value());
    campo(d, "ProdutoPara")->SetAsString(campo(itens, "ProdutoPara")->AsString());
    campo(d, "CodigoAlmoxarifado")->SetValue(campo(itens, "CodigoAlmoxarifado")->Value());
    if (!conta.isNull() && !conta.toString().isEmpty())
        campo(d, "CodigoContaContabil")->SetValue(conta);
    if (!descricaoConta.isEmpty())
        campo(d, "ContaContabil")->SetAsString(descricaoConta);
    if (!objeto.isNull() && !objeto.toString().trimmed().isEmpty())
        campo(d, "CodigoObjetoCusto")->SetAsString(objeto.toString().trimmed());
    if (!descricaoObjeto.isEmpty())
        campo(d, "ObjetoCusto")->SetAsString(descricaoObjeto);
    campo(d, "Valor")->SetAsFloat(valor);
    d->Post();
    d->SetFiltered(filtrado);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioMultiCte()
{
    if (!ImportacaoAutomatica || !RxMemoryData->Active() || RxMemoryData->IsEmpty())
        return;
    RxMemoryData->First();
    const double valor = centavosPar(campo(RxMemoryData, "ProdutoValor")->AsFloat());
    rateioDoPrimeiroItem(Desatendida, MultiCte_CONTA, MultiCte_DESCR_CONTA_CONTABIL_MC,
                         MultiCte_OBJETO_CUSTO > 0 ? QVariant(QString::number(qint64(MultiCte_OBJETO_CUSTO))) : QVariant(), MultiCte_DESCR_OBJETO_CUSTO_MC,
                         valor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioFrete()
{
    TDataSet *c = q_CategoriaEntrada;
    if (!c->Active() || c->IsEmpty() || campo(c, "FRETE")->AsInteger() != 1)
        return;
    TDataSet *itens = RxMemoryData;
    if (!itens->Active() || itens->IsEmpty())
        return;
    double total = 0;
    for (itens->First(); !itens->Eof(); itens->Next())
        total += campo(itens, "ProdutoValorLiquido")->AsFloat();
    rateioDoPrimeiroItem(Frete, campo(c, "EMPENHO_FRETE")->Value(), QString(), campo(c, "OBJETO_CUSTO_FRETE")->Value(), QString(), centavosPar(total));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDocumentosRelacionados(double sequencialNota)
{
    TDataSet *c = q_CategoriaEntrada;
    TField *relacionar = c->Active() && !c->IsEmpty() ? c->FindField(QStringLiteral("RELACIONAR_DOCUMENTOS")) : nullptr;
    if (!relacionar || relacionar->AsInteger() != 1)
        return;
    TDataSet *d = RxMemoryDocRelacionados;
    if (!d->Active())
        return;
    for (d->First(); !d->Eof(); d->Next()) {
        QMap<QString, QVariant> linha;
        linha.insert(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), ProximoSequencial(QStringLiteral("novra_mat.sq_nota_entrada_documentos")));
        linha.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota);
        const QString chave = texto(d, "chaveacesso");
        const QString modelo = texto(d, "Mod");
        if (!chave.isEmpty()) {
            TQuery *q = Q_BuscaNfe;  // the firm's note of the key, as the load read it
            q->Close();
            q->ParamByName(QStringLiteral("chave_acesso"))->SetAsString(chave);
            q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(CodigoEmpresa);
            q->Open();
            // A key no note of the firm has is still the document the freight carried.
            linha.insert(QStringLiteral("MODELO"), QStringLiteral("NFE"));
            linha.insert(QStringLiteral("CHAVE_ACESSO"), chave);
            linha.insert(QStringLiteral("TIPO"), QStringLiteral("I"));
            for (q->First(); !q->Eof(); q->Next()) {  // the last one read counts
                const bool saida = q->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1;
                linha.remove(QStringLiteral("NOTA_SAIDA_RELACIONADA"));
                linha.remove(QStringLiteral("NOTA_ENTRADA_RELACIONADA"));
                linha.insert(QStringLiteral("TIPO"), saida ? QStringLiteral("S") : QStringLiteral("E"));
                linha.insert(saida ? QStringLiteral("NOTA_SAIDA_RELACIONADA") : QStringLiteral("NOTA_ENTRADA_RELACIONADA"), q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value());
            }
        } else if (modelo == QLatin1String("1") || modelo == QLatin1String("01") || modelo == QLatin1String("4") || modelo == QLatin1String("04")) {
            const bool papel = modelo.endsWith(QLatin1Char('1'));
            linha.insert(QStringLiteral("MODELO"), papel ? QStringLiteral("NF") : QStringLiteral("NFP"));
            const QString valor = texto(d, "Valor");
            const bool porValor = !valor.isEmpty() && valor != QLatin1String("0");
            auto q = NovaConsulta(QStringLiteral("SELECT P.ID_NOTA_FISCAL_PRODUTOR FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR P\n"
                                                 " WHERE P.CHAVE_ACESSO IS NULL AND TRUNC(P.DATA_EMISSAO) = TO_DATE(:EMISSAO, 'DD/MM/YYYY')\n"
                                                 "   AND P.ESPECIE = :ESPECIE AND P.NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO AND P.SERIE = :SERIE")
                                  + (porValor ? QStringLiteral(" AND P.VALOR_TOTAL = :VALOR") : QString())
                                  + QStringLiteral("\n ORDER BY P.ID_NOTA_FISCAL_PRODUTOR"));
            q->ParamByName(QStringLiteral("EMISSAO"))->SetAsString(texto(d, "DataEmissao"));
            q->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(texto(d, "especie"));
            q->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(d->FieldByName(QStringLiteral("Nota"))->AsFloat());
            q->ParamByName(QStringLiteral("SERIE"))->SetAsString(texto(d, "serie"));
            if (porValor)
                q->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor.toDouble());  // as the XML writes it: decimal point
            q->Open();
            if (!q->IsEmpty()) {
                q->Last();
                linha.insert(QStringLiteral("TIPO"), QStringLiteral("R"));
                linha.insert(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), q->Fields(0)->Value());
            } else {
                linha.insert(QStringLiteral("TIPO"), QStringLiteral("I"));
                linha.insert(QStringLiteral("SERIE"), texto(d, "serie"));
                linha.insert(QStringLiteral("NUMERO_DOCUMENTO"), d->FieldByName(QStringLiteral("Nota"))->Value());
                const QDate emissao = QDate::fromString(texto(d, "DataEmissao"), QStringLiteral("dd/MM/yyyy"));
                linha.insert(QStringLiteral("DATA_EMISSAO"), emissao.isValid() ? QVariant(QDateTime(emissao, QTime(0, 0))) : QVariant());
            }
        }
        insere(linha);
    }
}
