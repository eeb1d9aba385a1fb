#pragma once
// "Importação de XML": the earlier import form, for a supplier's NF-e 2.00 or CT-e 1.04. It is the
// NF-e 3.10 / CT-e 2.00 form with its differences: its own bindings and header, its items in two
// tabs ("Itens Nota" and the listed orders' items, "Itens Compra"), no automatic entry taxes, no
// cost distribution panel, messages without the note's number and its own end of the save.
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

class TPageControl;
class TTabSheet;

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;

    // NF-e "2.00" or "2.0", CT-e "1.04".
    static bool VersaoSuportada(const QString &especie, const QString &versao);

    void ExecutaWS(const QString &sEspecie) override;
    void FormShow() override;
    // This form has no automatic entry taxes: every row takes the manual path.
    void HabilitaDesabilitaImpostoEntradaAutomatico() override;

    // The listed orders' items: the memo's orders under key 0 of NOVRA.CLAUSULA_IN.
    void B_OrdemCompraClick(QObject *sender) override;
    void B_LimpaOCClick(QObject *sender) override;
    void atualizaItensOrdemCompra();

    TPageControl *pgcItens = nullptr;
    TTabSheet *tabItensNota = nullptr, *tabItensCompra = nullptr;
    TDBGrid *grdItensCompra = nullptr;
    TQuery *qryItensCompra = nullptr;
    TDataSource *dsItensCompra = nullptr;
    TQuery *Q_NatOperacaoAnterior = nullptr;

protected:
    IXMLNode noInfNFe() const override;
    IXMLNode noInfCte() const override;
    void leCabecalho(bool nfe) override;
    void carregaDocumentosReferenciados() override;

private:
    void criaAbasItens();
    void ligaRegrasAnteriores();
};

extern TF_Nota_Entrada_DE_PARA_Produtos *F_Nota_Entrada_DE_PARA_Produtos;
